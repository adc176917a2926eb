#include "data/Tables.h"

namespace quelvane::data {

QStringList champsCaracteristiques() {
  return {QStringLiteral("Sort"),       QStringLiteral("Niveau"),     QStringLiteral("Portée"),
          QStringLiteral("Réf"),        QStringLiteral("Elts"),       QStringLiteral("TI"),
          QStringLiteral("Durée"),      QStringLiteral("Zeffet"),     QStringLiteral("JP"),
          QStringLiteral("Révers"),     QStringLiteral("Discrétion"), QStringLiteral("Knockdown"),
          QStringLiteral("Critique"),   QStringLiteral("Compo")};
}

QString nomFichier(Fichier fichier) {
  switch (fichier) {
    case Fichier::Sorts:
      return QStringLiteral("Sorts.mdb");
    case Fichier::Livre:
      return QStringLiteral("Livre.mdb");
    case Fichier::Liste:
      return QStringLiteral("Liste.mdb");
    case Fichier::Joueur:
      return QStringLiteral("Joueur.mdb");
  }
  return {};
}

const std::array<Fichier, 4>& fichiersDeDonnees() {
  static const std::array<Fichier, 4> fichiers{Fichier::Sorts, Fichier::Livre, Fichier::Liste, Fichier::Joueur};
  return fichiers;
}

bool estFichierDeDonnees(const QString& nom) {
  for (const Fichier fichier : fichiersDeDonnees())
    if (nom == nomFichier(fichier)) return true;
  return false;
}

const std::array<DefinitionTable, 10>& tablesPartagees() {
  static const std::array<DefinitionTable, 10> tables = [] {
    const QStringList sort = champsCaracteristiques();
    const QStringList avecSphere = sort + QStringList{QStringLiteral("Sphère")};
    return std::array<DefinitionTable, 10>{{
        {Fichier::Sorts, QStringLiteral("Magicien"), sort + QStringList{QStringLiteral("Ecole")}},
        {Fichier::Sorts, QStringLiteral("Prêtre"), avecSphere + QStringList{QStringLiteral("Dieux")}},
        {Fichier::Sorts, QStringLiteral("Divinité"),
         {QStringLiteral("NomDiv"), QStringLiteral("Name"), QStringLiteral("RefDiv"), QStringLiteral("SurnomDiv"),
          QStringLiteral("Al"), QStringLiteral("Rang"), QStringLiteral("Etat"), QStringLiteral("Zones"),
          QStringLiteral("Symb"), QStringLiteral("Pant"), QStringLiteral("Lanceurs")}},
        {Fichier::Sorts, QStringLiteral("Lanceur"),
         {QStringLiteral("Lanceur"), QStringLiteral("SMaj"), QStringLiteral("SMin")}},
        {Fichier::Sorts, QStringLiteral("Spécialistes"),
         {QStringLiteral("NomDiv"), QStringLiteral("NomSpéc"), QStringLiteral("SMaj"), QStringLiteral("SMin")}},
        {Fichier::Livre, QStringLiteral("TempLivre"),
         sort + QStringList{QStringLiteral("Ecole"), QStringLiteral("NbPage")}},
        {Fichier::Livre, QStringLiteral("TailleLivre"), {QStringLiteral("Taille")}},
        {Fichier::Liste, QStringLiteral("TempMajeur"), avecSphere},
        {Fichier::Liste, QStringLiteral("TempMineur"), avecSphere},
        {Fichier::Liste, QStringLiteral("TempDieu"), avecSphere},
    }};
  }();
  return tables;
}

}  // namespace quelvane::data
