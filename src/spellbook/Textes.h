#pragma once

#include <QString>

// Les textes que plusieurs écrans du livre montrent, écrits une fois.
namespace quelvane::spellbook::textes {

inline const QString kChoisirType = QStringLiteral("Vous devez choisir un Type de Livre");
inline const QString kLivreNormal = QStringLiteral("Livre Normal (100 pages)");
inline const QString kLivreVoyage = QStringLiteral("Livre de Voyage (50 pages)");
inline const QString kRetour = QStringLiteral("Retour Menu Précédent");
inline const QString kEnregistrer = QStringLiteral("Enregistrer le Livre en cours");
inline const QString kImprimer = QStringLiteral("Impression du Livre");

}  // namespace quelvane::spellbook::textes
