#pragma once

#include "ui/Etat.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quelvane::ui {

// Ce que le démarrage dit au joueur une fois son dossier de données préparé.
struct PreparationDonnees {
  QStringList avertissements;  // ce qui n'a pas pu se faire ; le démarrage continue
  QString annonce;             // des données de référence plus récentes sont installées ; vide sinon
};

// Prépare le dossier des données du joueur quand il est à part du programme (programme installé) :
// BDonnées/ et Impressions/ ; chacune des trois bases qui manque est copiée des fichiers installés,
// écrite à côté puis renommée, jamais par-dessus une base qui existe ; les modèles d'impression suivent
// l'installation tant que le joueur ne les a pas changés. Ne touche jamais aux fichiers installés.
// Sans effet quand les données sont dans le dossier du programme.
PreparationDonnees preparerDonneesJoueur(const Emplacement& emplacement);

// Copie écrite dans un fichier temporaire du dossier de la cible, mise sur le disque, puis renommée ;
// refuse une cible qui existe déjà (elle reste telle quelle). Rend l'erreur, ou rien si la copie est faite.
std::optional<QString> copierSansRemplacer(const QString& source, const QString& cible);

// La marque que la construction pose sur Sorts.mdb : version du programme qui l'a faite et empreinte des
// données de référence. Une copie du joueur garde celle des données d'où elle vient.
struct MarqueReference {
  qint32 version = 0;
  qint32 empreinte = 0;
  bool operator==(const MarqueReference&) const = default;
};
// Lue dans l'en-tête du fichier SQLite, sans l'ouvrir ; rien si ce n'est pas une base SQLite lisible.
std::optional<MarqueReference> lireMarque(const QString& cheminBase);

// L'annonce de données de référence plus récentes, avec le chemin de la copie du joueur, et son titre.
QString texteAnnonceReference(const QString& copieJoueur);
inline const QString kTitreAnnonce = QStringLiteral("Nouvelles données de référence");

// Le nom du fichier, dans le dossier des données, qui retient l'annonce déjà faite.
inline const QString kFichierAnnonce = QStringLiteral(".reference-annoncee");
// Le nom du fichier, dans BDonnées/ du joueur, qui retient les modèles tels qu'ils ont été copiés.
inline const QString kFichierModeles = QStringLiteral(".modeles-installes");

}  // namespace quelvane::ui
