#pragma once

#include "data/Base.h"
#include "data/Enregistrements.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Ce que l'écran de la liste du prêtre lit dans Sorts.mdb : types de lanceurs, divinités offertes,
// accès d'un lanceur ou d'un spécialiste, alignement, sphères et sorts d'une sphère. Les noms passent
// toujours en paramètres ; chaque fonction lève data::ErreurBase avec le texte du moteur.
namespace quelvane::priestlist {

inline const QString kClercAideAuJoueur = QStringLiteral("Clerc (Aide au Joueur)");
inline const QString kPretreSpecialiste = QStringLiteral("Prêtre Spécialiste");
inline const QString kClerc = QStringLiteral("Clerc");
inline const QString kCroise = QStringLiteral("Croisé");

// Les entrées de LPrêtre : les deux types fixes puis le Lanceur de chaque enregistrement de la table,
// sans fusionner les répétitions, le tout dans l'ordre français.
QStringList typesDePretres(data::Base& sorts);

struct DiviniteListe {
  QString nom;       // NomDiv
  QString pantheon;  // Pant
};

// Toute la table Divinité, dans son ordre, relue à chaque fois : une divinité ajoutée ou supprimée
// entre-temps y est vue. Celles qui acceptent ce type de lanceur (un morceau de Lanceurs égal au type).
QList<DiviniteListe> divinitesDuLanceur(data::Base& sorts, const QString& type);
// Pour les prêtres spécialistes : toutes, sauf celle qui s'appelle exactement « Ao ».
QList<DiviniteListe> divinitesDesSpecialistes(data::Base& sorts);
// Les divinités que LDieux offre pour une entrée de LPrêtre : le clerc de l'aide au joueur sert celles du
// clerc, le prêtre spécialiste celles des spécialistes, tout autre type celles qui l'acceptent.
QList<DiviniteListe> divinitesOffertes(data::Base& sorts, const QString& type);

struct Acces {
  QStringList majeures;
  QStringList mineures;
};

// LireAccesLanceur : le premier enregistrement de Lanceur de ce type (casse ignorée) ; aucun : rien.
Acces accesDuLanceur(data::Base& sorts, const QString& type);
// Les spécialistes d'une divinité (casse ignorée), dans l'ordre de la table.
QStringList specialistesDe(data::Base& sorts, const QString& dieu);
// LireAccesSpecialiste : le premier spécialiste de cette divinité et de ce nom (casse ignorée).
Acces accesDuSpecialiste(data::Base& sorts, const QString& dieu, const QString& specialiste);

// L'alignement (Al) de la première divinité de ce nom, casse ignorée ; nul si aucune.
QVariant alignementDe(data::Base& sorts, const QString& dieu);
// Les divinités de ce nom (casse ignorée), dans l'ordre de la table : la première est celle à montrer.
data::Enregistrements divinitesDeNom(data::Base& sorts, const QString& dieu);

// Les sphères des sorts de prêtre, une par orthographe sans casse, dans l'ordre français.
QStringList spheresDesSorts(data::Base& sorts);

struct SortDeSphere {
  QString nom;
  QString niveau;
  qint64 ligne = 0;  // la ligne de Prêtre, celle que la visionneuse montre
};
// Les sorts dont la sphère égale ce nom (casse ignorée), dans l'ordre de la table.
QList<SortDeSphere> sortsDeSphere(data::Base& sorts, const QString& sphere);

}  // namespace quelvane::priestlist
