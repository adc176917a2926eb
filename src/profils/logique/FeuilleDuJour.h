#pragma once

#include "data/Base.h"
#include "data/cartes/Cartes.h"
#include "data/cartes/Sources.h"
#include "data/rapport/Rapport.h"
#include "profils/logique/Journee.h"

#include <QList>
#include <QString>

// Ce qu'on emporte à la table pour la journée : la feuille des sorts préparés (une ligne par
// emplacement, avec une case à cocher) et leurs cartes. Les détails de chaque sort viennent du
// catalogue (Sorts.mdb) ; un sort qui n'y est plus garde sa ligne, sans détails.
namespace quelvane::profils {

// « Sorts du jour – Zed – Donjon » : le titre de la feuille, de son travail d'impression et de son PDF.
QString titreDuJour(const QString& profil, const QString& ensemble);

// La feuille : le modèle (Jour.rpt) rempli des sorts préparés, dans l'ordre du jour, un par emplacement.
// Lève data::rapport::ErreurRapport avec un message français.
data::rapport::Rapport feuilleDuJour(const QString& cheminModele, data::Base& sorts, bool pretre,
                                     const QList<Prepare>& prepares, const QString& titre);

// Les cartes des sorts préparés : une par sort, même s'il remplit plusieurs emplacements. Lève ErreurBase.
data::cartes::JeuCartes cartesDuJour(data::Base& sorts, bool pretre, const QList<Prepare>& prepares,
                                     const QString& titre, const data::cartes::NotesParSort& notes);

}  // namespace quelvane::profils
