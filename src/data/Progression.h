#pragma once

#include <QString>

#include <functional>

namespace quelvane::data {

// Ce qu'un long travail (export, import, sauvegarde, restauration) dit de son avancement : fait sur
// total, et ce qu'il lit ou écrit. Rendre faux demande l'arrêt : le travail s'arrête sans rien laisser
// d'écrit à moitié. Vide : le travail va au bout sans rien dire.
using Progression = std::function<bool(qint64 fait, qint64 total, const QString& quoi)>;

// L'arrêt demandé par le joueur, levé au milieu du travail et rattrapé par qui l'a lancé.
struct Annulation {};

// Appelle la progression s'il y en a une, et lève Annulation quand elle demande l'arrêt.
inline void avancer(const Progression& progression, qint64 fait, qint64 total, const QString& quoi) {
  if (progression && !progression(fait, total, quoi)) throw Annulation{};
}

}  // namespace quelvane::data
