#pragma once

#include "data/Base.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// Les divinités de Sorts.mdb telles que leurs écrans les lisent et les écrivent. Chaque fonction lève
// data::ErreurBase avec le texte du moteur ; les noms passent toujours en paramètres. Une divinité se
// cherche par son nom pris à la lettre (aucun caractère n'y est un joker), sans tenir compte de la casse.
namespace quelvane::deities {

// Une boîte de la fiche d'une divinité et le champ de `Divinité` qu'elle tient.
struct ChampDivinite {
  QString boite;  // « TNom », « TRéf »...
  QString champ;  // « NomDiv », « RefDiv »...
};

// Les onze boîtes, dans l'ordre où l'enregistrement écrit leurs champs.
const QList<ChampDivinite>& champsDivinite();

inline const QString kBoiteNom = QStringLiteral("TNom");
inline const QString kBoitePantheon = QStringLiteral("TPanthéon");

using TextesDivinite = QMap<QString, QString>;  // texte de chaque boîte, par nom de boîte

// Ce qu'un champ peut tenir : 255 caractères pour les boîtes d'une ligne, bien plus pour le surnom,
// les zones d'influence et le symbole (plusieurs lignes).
inline constexpr int kLongueurLigne = 255;
inline constexpr int kLongueurTexteLong = 65535;
int longueurMaximale(const QString& boite);
bool boiteAPlusieursLignes(const QString& boite);

// Les boîtes dont le texte (blancs de bord retirés) dépasse ce que son champ peut tenir, dans l'ordre
// de l'enregistrement : les couper perdrait ce qui a été tapé, l'enregistrement est donc refusé.
QStringList boitesTropLongues(const TextesDivinite& textes);

// Une divinité telle que le navigateur la liste.
struct DiviniteListee {
  qint64 ligne = 0;
  QString nom;
  QString rang;
};

// Les panthéons, un par orthographe sans tenir compte de la casse, dans l'ordre français ; un
// panthéon nul n'est pas rendu.
QStringList pantheons(data::Base& base);

// Les divinités du panthéon (égalité sans casse), par nom dans l'ordre français.
QList<DiviniteListee> divinitesDuPantheon(data::Base& base, const QString& pantheon);

// La divinité de ce nom dans ce panthéon : de préférence la ligne que la liste montrait, si elle porte
// encore ce nom ; sinon la première de ce nom ; rien si elle n'existe plus.
std::optional<qint64> trouverDivinite(data::Base& base, const QString& nom, const QString& pantheon,
                                      std::optional<qint64> ligneListee = std::nullopt);

// La première divinité de ce nom, tous panthéons confondus (ce que la liste du prêtre montre).
std::optional<qint64> premiereDiviniteNommee(data::Base& base, const QString& nom);

// Les textes des boîtes depuis la ligne ; un champ nul n'y est pas, pour que sa boîte reste telle
// que l'écran l'a ouverte. Vide si la ligne n'existe plus.
TextesDivinite textesDivinite(data::Base& base, qint64 ligne);

// Écrit la fiche : une ligne nouvelle sans `ligne`, sinon la ligne de cet identifiant. Chaque texte
// perd ses blancs de bord, garde ses espaces et retours à la ligne intérieurs. Rend l'identifiant de la
// ligne écrite. Lève data::ErreurBase si le moteur refuse ou si la ligne n'existe plus : rien n'est écrit.
qint64 enregistrerDivinite(data::Base& base, std::optional<qint64> ligne, const TextesDivinite& textes);

// Supprime la ligne ; faux si elle n'existait plus.
bool supprimerDivinite(data::Base& base, qint64 ligne);

// Un nom utilisable tel quel comme nom de fichier dans un dossier : ni vide, ni « . » ou « .. », sans
// séparateur de dossier, deux-points ni caractère de contrôle.
bool nomDeFichierSimple(const QString& nom);

// L'image du symbole : <dossier>/Images/Symbôles/<nom>.gif si le nom est un nom de fichier simple et
// que ce fichier existe ; sinon <dossier>/Images/Symbôles/Tsr.gif.
QString cheminSymbole(const QString& dossierProgramme, const QString& nomDivinite);

}  // namespace quelvane::deities
