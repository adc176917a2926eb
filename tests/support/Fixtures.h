#pragma once

#include "data/Base.h"

#include <QString>
#include <QVariantMap>
#include <QTest>

namespace quelvane::test {

QString cheminSchema();

// Crée les fichiers de données vides (tables seules) dans le dossier, depuis le schéma du projet.
void creerBasesVides(const QString& dossier);

// Chemin d'un fichier de données tel que la construction l'a fabriqué (avec les données de référence).
QString baseFabriquee(const QString& nomFichier);

QByteArray contenuFichier(const QString& chemin);
// Écrit le fichier entier ; faux s'il n'a pas pu l'être.
bool ecrireFichier(const QString& chemin, const QByteArray& contenu);

// Pose une ligne (champ -> valeur, toutes liées en paramètres) dans la table ; rend son identifiant.
qint64 insererLigne(data::Base& base, const QString& table, const QVariantMap& ligne);

// Main des tests : application graphique hors écran, textes de Qt en français.
int executer(QObject& test, int argc, char** argv);

}  // namespace quelvane::test

#define QUELVANE_TEST_MAIN(Classe)                      \
  int main(int argc, char** argv) {                     \
    Classe test;                                        \
    return quelvane::test::executer(test, argc, argv);  \
  }
