-- Sorts des deux écoles réservées (table Magicien de Sorts.mdb) : Haute-Magie (magie elfique
-- d'Eternelle-Rencontre, Royaumes Oubliés) et Magie Entropique (magie sauvage du Tome de la Magie).
-- Données partielles : seuls le nom, l'école et, quand il est certain, le niveau sont remplis ;
-- tout autre champ reste vide ('') tant qu'il n'est pas établi. Aucun de ces sorts ne s'inverse.
-- Les rituels de Haute-Magie n'ont pas de niveau établi (Niveau NULL) ni de Réf MdJ/TdM.
INSERT INTO Magicien(Sort,Niveau,Ecole,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo) VALUES('Magie téméraire de Nahal',1,'Magie Entropique','','TdM','','','','','','NON','','','','');
INSERT INTO Magicien(Sort,Niveau,Ecole,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo) VALUES('Trame des motifs',1,'Magie Entropique','','TdM','','','','','','NON','','','','');
INSERT INTO Magicien(Sort,Niveau,Ecole,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo) VALUES('Bouclier de chaos',2,'Magie Entropique','','TdM','','','','','','NON','','','','');
INSERT INTO Magicien(Sort,Niveau,Ecole,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo) VALUES('Annulateur absurde de Nahal',2,'Magie Entropique','','TdM','','','','','','NON','','','','');
INSERT INTO Magicien(Sort,Niveau,Ecole,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo) VALUES('Création d''un mythal',NULL,'Haute-Magie','','','','','','','','NON','','','','');
INSERT INTO Magicien(Sort,Niveau,Ecole,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo) VALUES('Portail elfique',NULL,'Haute-Magie','','','','','','','','NON','','','','');
INSERT INTO Magicien(Sort,Niveau,Ecole,Portée,Réf,Elts,TI,Durée,Zeffet,JP,Révers,Discrétion,Knockdown,Critique,Compo) VALUES('Rituel du baelnorn',NULL,'Haute-Magie','','','','','','','','NON','','','','');
