#pragma once

#include "data/Base.h"
#include "profils/logique/Profils.h"
#include "profils/logique/TablesRegles.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Les sorts du jour d'un lanceur : ses emplacements par niveau, les sorts qu'il peut préparer (ceux du
// livre sauvegardé de son profil, ou de la liste validée pour son type et sa divinité), le jour en
// cours (sorts préparés, lancés ou non) et ses ensembles nommés. Tout est dans Joueur.mdb et chaque
// changement y est écrit aussitôt, en une transaction : un sort marqué lancé n'est jamais perdu, un
// ensemble à moitié écrit jamais vu.
namespace quelvane::profils {

struct Emplacements {
  Progression parNiveau{};  // tous les emplacements de chaque niveau (index 0 : niveau 1)
  Progression deLEcole{};   // parmi eux, ceux qui ne prennent qu'un sort de l'école du spécialiste
  int niveauMax = 0;        // le plus haut niveau de sort que le lanceur peut lancer
  std::optional<int> echec; // la chance d'échec d'un sort du prêtre, en %, quand elle n'est pas nulle
  QStringList notes;        // ce que les tables ne disent pas pour ce profil
};

Emplacements emplacements(const Profil& profil, const TablesRegles& regles = TablesRegles::programme());

// Un sort qu'on peut préparer : son nom, son niveau et ses écoles (ou sphères) telles que le livre ou la
// liste les écrivent.
struct SortPossible {
  QString nom;
  int niveau = 0;
  QString origine;
};

// Les sorts possibles d'un lanceur, ou pourquoi il n'en a pas ; absence : ce qu'on dit d'un sort préparé
// qui n'y est plus.
struct SourceDuJour {
  QList<SortPossible> sorts;
  std::optional<QString> indisponible;
  QString absence;
};

// Le magicien : le livre sauvegardé le plus récent de son profil, dans le dossier Sauve.
SourceDuJour sourceMage(data::Base& joueur, const QString& dossierSauve, const Profil& profil,
                        const Emplacements& emplacements);
// Le prêtre : la liste de Liste.mdb, si elle a été validée pour son type et sa divinité.
SourceDuJour sourcePretre(data::Base& joueur, data::Base& liste, const Profil& profil, const Emplacements& emplacements);

struct Prepare {
  qint64 position = 0;
  int niveau = 0;
  QString sort;
  QString origine;
  bool lance = false;
  bool disponible = true;
  QString raison;  // pourquoi il n'est plus disponible
};

class Journee {
 public:
  Journee(data::Base& joueur, Profil profil, Emplacements emplacements, SourceDuJour source)
      : joueur_(joueur), profil_(std::move(profil)), emplacements_(emplacements), source_(std::move(source)) {}

  const Emplacements& emplacementsDuJour() const { return emplacements_; }
  const SourceDuJour& source() const { return source_; }
  // Les sorts possibles d'un niveau, dans l'ordre de la source.
  QList<SortPossible> possibles(int niveau) const;

  // Le jour en cours, dans l'ordre des niveaux puis de la préparation. Un sort qui n'est plus possible,
  // ou en trop pour les emplacements de son niveau, reste là, marqué indisponible avec sa raison.
  QList<Prepare> prepares();
  // Prépare un sort de plus (le même peut remplir plusieurs emplacements) ; le refus sinon.
  std::optional<QString> preparer(const QString& sort, int niveau);
  void retirer(qint64 position);
  void marquer(qint64 position, bool lance);
  // « Repos » : tous les emplacements sont rendus.
  void repos();

  // Les ensembles nommés du profil, dans l'ordre français.
  QStringList ensembles();
  // Le jour en cours gardé sous ce nom (un ensemble du même nom est remplacé).
  std::optional<QString> enregistrerSous(const QString& nom);
  std::optional<QString> renommerEnsemble(const QString& ancien, const QString& nouveau);
  void supprimerEnsemble(const QString& nom);
  // Le jour en cours remplacé par l'ensemble, aucun sort lancé.
  std::optional<QString> charger(const QString& nom);
  // L'ensemble chargé ou enregistré en dernier pour ce profil, gardé d'un lancement à l'autre ; rien s'il
  // n'y en a pas ou qu'il a été supprimé depuis.
  std::optional<QString> ensembleCourant();

 private:
  bool deLEcole(const QString& origine) const;
  std::optional<QString> uidEnsemble(const QString& nom);
  bool ensembleCourantGarde();
  void retenirEnsemble(const QString& uid);

  data::Base& joueur_;
  Profil profil_;
  Emplacements emplacements_;
  SourceDuJour source_;
};

}  // namespace quelvane::profils
