#pragma once

#include "data/Base.h"

#include <QString>
#include <QStringList>

#include <optional>

// Les prêtres spécialistes (`Spécialistes`) et les autres lanceurs de sorts cléricaux (`Lanceur`) de
// Sorts.mdb. Les noms passent en paramètres et se comparent en entier, à la lettre (aucun joker), sans
// tenir compte de la casse. Chaque fonction lève data::ErreurBase avec le texte du moteur.
namespace quelvane::deities {

// Les deux textes d'accès d'un enregistrement, tels que stockés (« A/B/C », vide sans sphère) ; un
// champ nul compte pour un texte vide.
struct TextesAcces {
  QString majeur;
  QString mineur;
};

// Les noms de divinités de `Divinité`, un par orthographe sans tenir compte de la casse, dans l'ordre
// français ; un nom nul n'est pas rendu.
QStringList nomsDesDivinites(data::Base& base);

// Les noms des spécialistes de la divinité, dans l'ordre de la table ; un nom nul donne un texte vide.
QStringList specialistesDe(data::Base& base, const QString& divinite);

// Les accès du premier spécialiste de ce nom pour cette divinité ; rien s'il n'existe pas.
std::optional<TextesAcces> accesSpecialiste(data::Base& base, const QString& divinite, const QString& nom);

// La ligne du premier spécialiste de ce nom pour cette divinité ; rien s'il n'existe pas.
std::optional<qint64> trouverSpecialiste(data::Base& base, const QString& divinite, const QString& nom);
// Supprime cette ligne de `Spécialistes` ; faux si elle n'existait plus.
bool supprimerSpecialiste(data::Base& base, qint64 ligne);

// Remplace les accès de cette ligne de `Spécialistes`, ses noms gardés ; faux si elle n'existait plus.
bool modifierAccesSpecialiste(data::Base& base, qint64 ligne, const TextesAcces& acces);

// Ajoute un spécialiste : noms sans leurs blancs de bord, accès tels quels. Rend sa ligne.
qint64 ajouterSpecialiste(data::Base& base, const QString& divinite, const QString& nom, const TextesAcces& acces);

// Les noms de tous les lanceurs, dans l'ordre de la table ; un nom nul donne un texte vide.
QStringList nomsDesLanceurs(data::Base& base);

// Les accès du premier lanceur de ce nom ; rien s'il n'existe pas.
std::optional<TextesAcces> accesLanceur(data::Base& base, const QString& nom);

// La ligne du premier lanceur de ce nom ; rien s'il n'existe pas.
std::optional<qint64> trouverLanceur(data::Base& base, const QString& nom);
// Supprime cette ligne de `Lanceur` ; faux si elle n'existait plus. Les divinités qui nomment le
// lanceur dans leurs `Lanceurs` gardent leur texte.
bool supprimerLanceur(data::Base& base, qint64 ligne);

// Ajoute un lanceur : nom sans ses blancs de bord, accès tels quels. Rend sa ligne.
qint64 ajouterLanceur(data::Base& base, const QString& nom, const TextesAcces& acces);

}  // namespace quelvane::deities
