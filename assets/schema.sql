-- Schéma des fichiers de données.
-- Chaque section commence par une ligne « -- fichier: <nom> » ; l'outil de fabrication
-- et les tests découpent ce fichier sur ces lignes.
-- Aucune collation propre au programme ici : l'outil sqlite3 doit pouvoir écrire ces fichiers.

-- fichier: Sorts.mdb
CREATE TABLE Magicien (
  Sort TEXT, Niveau REAL, Ecole TEXT, "Portée" TEXT, "Réf" TEXT, Elts TEXT, TI TEXT,
  "Durée" TEXT, Zeffet TEXT, JP TEXT, "Révers" TEXT, "Discrétion" TEXT, Knockdown TEXT,
  Critique TEXT, Compo TEXT
);
CREATE INDEX Magicien_Ecole ON Magicien(Ecole);
-- Les écoles d'un sort, cherchées par son nom sans casse (livre de magicien).
CREATE INDEX Magicien_Sort ON Magicien(lower(Sort));
CREATE TABLE "Prêtre" (
  Sort TEXT, Niveau REAL, "Sphère" TEXT, "Portée" TEXT, "Réf" TEXT, Elts TEXT, TI TEXT,
  "Durée" TEXT, Zeffet TEXT, JP TEXT, "Révers" TEXT, "Discrétion" TEXT, Knockdown TEXT,
  Critique TEXT, Compo TEXT, Dieux TEXT
);
CREATE INDEX "Prêtre_Sphère" ON "Prêtre"("Sphère");
CREATE TABLE "Divinité" (
  NomDiv TEXT, Name TEXT, RefDiv TEXT, SurnomDiv TEXT, Al TEXT, Rang TEXT, Etat TEXT,
  Zones TEXT, Symb TEXT, Pant TEXT, Lanceurs TEXT
);
CREATE TABLE Lanceur (Lanceur TEXT, SMaj TEXT, SMin TEXT);
CREATE TABLE "Spécialistes" (NomDiv TEXT, "NomSpéc" TEXT, SMaj TEXT, SMin TEXT);

-- fichier: Livre.mdb
CREATE TABLE TempLivre (
  Sort TEXT, Niveau REAL, Ecole TEXT, "Réf" TEXT, "Portée" TEXT, Elts TEXT, "Durée" TEXT,
  TI TEXT, Zeffet TEXT, JP TEXT, "Révers" TEXT, "Discrétion" TEXT, Knockdown TEXT,
  Critique TEXT, Compo TEXT, NbPage INTEGER
);
CREATE TABLE TailleLivre (Taille INTEGER);

-- fichier: Liste.mdb
CREATE TABLE TempMajeur (
  Sort TEXT, Niveau REAL, "Sphère" TEXT, "Portée" TEXT, "Réf" TEXT, Elts TEXT, TI TEXT,
  "Durée" TEXT, Zeffet TEXT, JP TEXT, "Révers" TEXT, "Discrétion" TEXT, Knockdown TEXT,
  Critique TEXT, Compo TEXT
);
CREATE TABLE TempMineur (
  Sort TEXT, Niveau REAL, "Sphère" TEXT, "Portée" TEXT, "Réf" TEXT, Elts TEXT, TI TEXT,
  "Durée" TEXT, Zeffet TEXT, JP TEXT, "Révers" TEXT, "Discrétion" TEXT, Knockdown TEXT,
  Critique TEXT, Compo TEXT
);
CREATE TABLE TempDieu (
  Sort TEXT, Niveau REAL, "Sphère" TEXT, "Portée" TEXT, "Réf" TEXT, Elts TEXT, TI TEXT,
  "Durée" TEXT, Zeffet TEXT, JP TEXT, "Révers" TEXT, "Discrétion" TEXT, Knockdown TEXT,
  Critique TEXT, Compo TEXT
);

-- fichier: Joueur.mdb
-- Ce que le joueur ajoute autour des trois bases (profils, notes, identifiants) : un fichier à lui,
-- que les tables d'origine ignorent.
-- Identifiants durables : une fiche garde le sien à travers ses renommages et le compactage des fichiers
-- (les numéros de ligne des autres tables peuvent changer au VACUUM).
CREATE TABLE Identite (Genre TEXT NOT NULL, Uid TEXT NOT NULL, Cle TEXT NOT NULL);
CREATE UNIQUE INDEX Identite_Cle ON Identite(Genre, Cle);
CREATE UNIQUE INDEX Identite_Uid ON Identite(Genre, Uid);
-- Notes du joueur sur les sorts : une par fiche, rangée sous son identifiant durable (Identite.Uid),
-- jamais sous un numéro de ligne de Sorts.mdb.
CREATE TABLE NoteSort (Genre TEXT NOT NULL, Uid TEXT NOT NULL, Texte TEXT NOT NULL);
CREATE UNIQUE INDEX NoteSort_Uid ON NoteSort(Genre, Uid);

-- bloc: profils de lanceurs, règles de campagne, livres par les règles, sorts du jour
-- Un profil se retrouve par son Uid (celui d'Identite, genre « Profil ») : les autres tables le citent.
CREATE TABLE Profil (
  Uid TEXT NOT NULL PRIMARY KEY, Nom TEXT NOT NULL, Classe TEXT NOT NULL, Ecole TEXT, Lanceur TEXT,
  Divinite TEXT, Specialite TEXT, Niveau INTEGER NOT NULL, Intelligence INTEGER, Sagesse INTEGER, Notes TEXT
);
-- Réglages de la campagne : une ligne par réglage ; un réglage absent vaut sa valeur par défaut.
CREATE TABLE RegleCampagne (Cle TEXT NOT NULL PRIMARY KEY, Valeur TEXT NOT NULL);
-- Sorts que le lanceur a manqué d'apprendre, au niveau qu'il avait alors.
CREATE TABLE SortManque (Profil TEXT NOT NULL, Sort TEXT NOT NULL, NiveauLanceur INTEGER NOT NULL);
CREATE UNIQUE INDEX SortManque_Sort ON SortManque(Profil, Sort);
-- Le propriétaire du livre en cours (une ligne au plus) et celui de chaque livre sauvegardé (par l'Uid
-- du livre, genre « Livre » d'Identite).
CREATE TABLE LivreEnCours (Profil TEXT NOT NULL);
CREATE TABLE ProprietaireLivre (Livre TEXT NOT NULL PRIMARY KEY, Profil TEXT NOT NULL);
-- La dernière liste de prêtre validée : pour qui, et sous quelle règle d'accès mineur (une ligne au plus).
CREATE TABLE ListeValidee (Lanceur TEXT NOT NULL, Divinite TEXT NOT NULL, Specialite TEXT, AccesMineur TEXT NOT NULL);
-- Les sorts du jour d'un profil, un par emplacement, et les ensembles nommés qu'il garde.
CREATE TABLE Jour (
  Profil TEXT NOT NULL, Position INTEGER NOT NULL, Niveau INTEGER NOT NULL, Sort TEXT NOT NULL,
  Origine TEXT NOT NULL, Lance INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX Jour_Place ON Jour(Profil, Position);
CREATE TABLE Ensemble (Uid TEXT NOT NULL PRIMARY KEY, Profil TEXT NOT NULL, Nom TEXT NOT NULL);
CREATE TABLE EnsembleSort (
  Ensemble TEXT NOT NULL, Position INTEGER NOT NULL, Niveau INTEGER NOT NULL, Sort TEXT NOT NULL, Origine TEXT NOT NULL
);
CREATE INDEX EnsembleSort_Ensemble ON EnsembleSort(Ensemble, Position);
-- L'ensemble que le joueur a chargé ou enregistré en dernier, par profil (l'Uid d'Ensemble, qui survit au
-- renommage) : l'écran le retrouve à la réouverture.
CREATE TABLE EnsembleCourant (Profil TEXT NOT NULL PRIMARY KEY, Ensemble TEXT NOT NULL);

-- Sauvegardes : combien en garder (une ligne ; sans ligne, la valeur par défaut du programme).
CREATE TABLE ReglageSauvegarde (Gardees INTEGER);
