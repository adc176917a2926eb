#pragma once

#include <QString>

namespace quelvane::app {

// « Version » majeure.mineure.révision, les trois nombres venant de la construction (project(VERSION)).
inline QString texteVersion() {
  return QStringLiteral("Version %1.%2.%3")
      .arg(QUELVANE_VERSION_MAJEURE)
      .arg(QUELVANE_VERSION_MINEURE)
      .arg(QUELVANE_VERSION_REVISION);
}

}  // namespace quelvane::app
