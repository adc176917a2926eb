#pragma once

#include <QString>

#include <optional>

namespace quelvane::data {

// Ce qu'un seul appel au système dit d'un fichier ordinaire : de quoi savoir s'il a changé depuis la
// dernière lecture (un autre fichier mis à sa place change de numéro ; une retouche, de dates).
struct EtatFichier {
  qint64 taille = 0;
  qint64 modifieNs = 0;  // dernière écriture, en nanosecondes depuis 1970
  qint64 changeNs = 0;   // dernier changement d'état (0 hors Unix)
  quint64 numero = 0;    // numéro du fichier sur son disque (0 hors Unix)

  bool operator==(const EtatFichier&) const = default;
};

// Rien si le chemin ne mène pas à un fichier ordinaire.
std::optional<EtatFichier> etatFichier(const QString& chemin);

}  // namespace quelvane::data
