#pragma once

#include <QString>

#include <optional>

namespace quelvane::data {

// Ce qu'un seul appel au système dit d'un fichier ordinaire : sa taille et sa dernière écriture.
struct EtatFichier {
  qint64 taille = 0;
  qint64 modifieNs = 0;  // en nanosecondes depuis 1970
};

// Rien si le chemin ne mène pas à un fichier ordinaire.
std::optional<EtatFichier> etatFichier(const QString& chemin);

}  // namespace quelvane::data
