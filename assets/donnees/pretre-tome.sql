-- Sorts de prêtre du Tome de la Magie, sphères Chaos, Loi, Nombres, Pensée, Temps, Voyageurs,
-- Guerre et Garde : table Prêtre de Sorts.mdb. Noms traduits de l'anglais.
-- Seuls le niveau et la sphère sont renseignés : les autres caractéristiques restent vides
-- tant qu'on ne peut pas les vérifier, plutôt que d'être devinées.
-- Les sorts de quête sont laissés de côté. Dieux = '0' : sorts communs à tous les cultes.
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Combat chaotique',4,'Chaos','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Injonctions chaotiques',5,'Chaos','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Bouclier d''entropie',6,'Chaos','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Apaisement du chaos',2,'Loi','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Ordre compulsif',4,'Loi','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Pensées légales',6,'Loi','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Conformité',7,'Loi','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Lecture personnelle',1,'Nombres','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Contrôle des probabilités',4,'Nombres','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Conséquence',5,'Nombres','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Distorsion de l''espace',7,'Nombres','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Capture de pensées',1,'Pensée','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Lecture des émotions',1,'Pensée','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Idée',2,'Pensée','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Lecture de l''esprit',2,'Pensée','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Télépathie',3,'Pensée','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Domination mentale',4,'Pensée','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Onde de pensée',5,'Pensée','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Inspiration divine',7,'Pensée','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Connaissance de l''âge',1,'Temps','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Connaissance de l''heure',1,'Temps','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Répétition d''action',5,'Temps','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Vieillissement d''objet',5,'Temps','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Intemporalité',7,'Temps','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Coffre pesant',1,'Voyageurs','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Allègement de charge',2,'Voyageurs','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Main secourable',3,'Voyageurs','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Route flottante',7,'Voyageurs','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Courage',1,'Guerre','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Force de l''unité',3,'Guerre','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Harmonie défensive',4,'Guerre','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Force du champion',5,'Guerre','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Engins d''ombre',7,'Guerre','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Protection efficace contre les monstres',3,'Garde','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Murs hurlants',5,'Garde','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Murs écrasants',6,'Garde','','TdM','','','','','','','','','','','0');
INSERT INTO Prêtre(Sort,Niveau,Sphère,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo,Dieux) VALUES('Murs à tentacules',7,'Garde','','TdM','','','','','','','','','','','0');
