#include "data/Attache.h"

namespace quelvane::data {

Attache::Attache(Base& hote, const Base& autre, QString nom) : hote_(hote), nom_(std::move(nom)) {
  hote_.executer(QStringLiteral("ATTACH DATABASE ?1 AS ") + nom_, {autre.chemin()});
}

Attache::~Attache() {
  try {
    hote_.executer(QStringLiteral("DETACH DATABASE ") + nom_);
  } catch (const ErreurBase&) {
    // Une base restée attachée ne gêne que le travail suivant, qui le dira.
  }
}

}  // namespace quelvane::data
