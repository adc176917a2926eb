-- Table Lanceur : les types de prêtres qui lancent des sorts cléricaux, avec leurs accès aux sphères.
-- SMaj : sphères d'accès majeur ; SMin : sphères d'accès mineur (sorts des niveaux 1 à 3 seulement).
-- Les sphères sont jointes par « / » sans espace, avec les noms de la colonne Sphère de Prêtre.
-- Clerc et Druide suivent le Manuel des Joueurs. Pour les autres types, les accès ne sont pas
-- remplis : sans le livre sous les yeux, une liste approximative donnerait de fausses listes de sorts.
INSERT INTO Lanceur(Lanceur,SMaj,SMin) VALUES('Clerc','Générale/Astral/Charme/Combat/Création/Divination/Gardien/Soins/Nécromancie/Protection/Convocation/Soleil','Elémentaire');
INSERT INTO Lanceur(Lanceur,SMaj,SMin) VALUES('Croisé','','');
INSERT INTO Lanceur(Lanceur,SMaj,SMin) VALUES('Saint Croisé','','');
INSERT INTO Lanceur(Lanceur,SMaj,SMin) VALUES('Druide','Générale/Animal/Elémentaire/Soins/Végétal/Climat','Divination');
INSERT INTO Lanceur(Lanceur,SMaj,SMin) VALUES('Mystique','','');
INSERT INTO Lanceur(Lanceur,SMaj,SMin) VALUES('Chaman','','');
