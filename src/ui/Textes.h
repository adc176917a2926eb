#pragma once

#include <QString>

// Les titres des boîtes que tous les écrans montrent, écrits une fois : une boîte d'erreur ou
// d'avertissement porte le même mot partout.
namespace quelvane::ui {

inline const QString kTitreErreur = QStringLiteral("Erreur");
inline const QString kTitreAttention = QStringLiteral("Attention");

}  // namespace quelvane::ui
