-- Table Spécialistes : les prêtres spécialistes propres à une divinité des Royaumes.
-- NomDiv : exactement un NomDiv de la table Divinité. NomSpéc : traduction fidèle du titre anglais,
-- faute d'un nom français établi que l'on connaisse.
-- SMaj, SMin : sphères jointes par « / » sans espace, avec les noms de la colonne Sphère de Prêtre ;
-- laissées vides tant que les accès exacts ne sont pas relevés, pour ne pas fabriquer de fausses listes.
INSERT INTO Spécialistes(NomDiv,NomSpéc,SMaj,SMin) VALUES('Lathandre','Seigneur du Matin','','');
INSERT INTO Spécialistes(NomDiv,NomSpéc,SMaj,SMin) VALUES('Talos','Seigneur des Tempêtes','','');
INSERT INTO Spécialistes(NomDiv,NomSpéc,SMaj,SMin) VALUES('Tempus','Garde de bataille','','');
INSERT INTO Spécialistes(NomDiv,NomSpéc,SMaj,SMin) VALUES('Sunie','Gardien des cœurs','','');
INSERT INTO Spécialistes(NomDiv,NomSpéc,SMaj,SMin) VALUES('Séluné','Étoile d''argent','','');
INSERT INTO Spécialistes(NomDiv,NomSpéc,SMaj,SMin) VALUES('Shar','Manteau de nuit','','');
INSERT INTO Spécialistes(NomDiv,NomSpéc,SMaj,SMin) VALUES('Kelemvor','Guide du trépas','','');
