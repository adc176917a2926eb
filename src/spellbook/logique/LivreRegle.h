#pragma once

#include "data/Base.h"
#include "profils/logique/Profils.h"
#include "profils/logique/ReglesCampagne.h"
#include "profils/logique/TablesRegles.h"
#include "spellbook/logique/Hasard.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Le livre d'un magicien qui a un profil : ce que ses règles lui laissent copier, le jet pour apprendre,
// les sorts manqués, le propriétaire du livre et le prix de la copie. Sans profil, rien n'est refusé :
// le livre se fait comme avant.
namespace quelvane::spellbook {

// Un sort tel que les règles le regardent : son nom, son niveau et toutes ses écoles.
struct SortDuLivre {
  QString nom;
  double niveau = 0;
  QStringList ecoles;
};

// Les sorts du livre en cours (TempLivre), leurs écoles tirées du texte « A, B ».
QList<SortDuLivre> sortsDuLivreEnCours(data::Base& livre);

enum class Motif { Accepte, EcoleOpposee, NiveauTropHaut, NiveauPlein, DejaManque };

struct Verdict {
  Motif motif = Motif::Accepte;
  QString message;  // en français, nommant la règle et ses nombres ; vide quand le sort est accepté
  bool accepte() const { return motif == Motif::Accepte; }
};

// Ce que le livre de ce magicien accepte, sans rien écrire ni tirer. manques : les sorts que le lanceur
// a manqué d'apprendre à son niveau (sortsManques).
Verdict peutCopier(const std::optional<profils::Profil>& profil, const QList<SortDuLivre>& livre,
                   const SortDuLivre& sort, const QStringList& manques = {},
                   const profils::TablesRegles& regles = profils::TablesRegles::programme());

// Un sort déjà dans le livre que ce magicien ne pourrait pas y copier, avec le refus que dirait la copie.
struct SortRefuse {
  SortDuLivre sort;
  Verdict verdict;
};
// Les sorts du livre que ce magicien ne peut pas avoir (le livre change de propriétaire) : chacun jugé par
// peutCopier comme s'il était copié dans l'ordre du livre, ceux d'avant qu'il garde comptant pour les
// sorts par niveau. Sans profil, aucun.
QList<SortRefuse> sortsRefuses(const std::optional<profils::Profil>& profil, const QList<SortDuLivre>& livre,
                               const QStringList& manques = {},
                               const profils::TablesRegles& regles = profils::TablesRegles::programme());
// La question posée au joueur : les sorts que `magicien` ne peut pas avoir, chacun avec sa raison, et s'il
// faut les retirer du livre.
QString questionSortsRefuses(const QString& magicien, const QList<SortRefuse>& refuses);

// L'école opposée à ce spécialiste que porte le sort, s'il en porte une.
std::optional<QString> ecoleOpposee(const profils::Profil& profil, const QStringList& ecoles,
                                    const profils::TablesRegles& regles);
// Vrai si le sort est de l'école du spécialiste (une de ses écoles suffit).
bool deLEcoleDuSpecialiste(const profils::Profil& profil, const QStringList& ecoles);

// La chance d'apprendre ce sort, en % (de 0 à 100) : celle de l'Intelligence, plus ou moins celle du
// spécialiste dans son école ou hors d'elle.
int chanceDApprendre(const profils::Profil& profil, const SortDuLivre& sort,
                     const profils::TablesRegles& regles = profils::TablesRegles::programme());

struct Apprentissage {
  int chance = 0;
  int jet = 0;  // de 1 à 100
  bool reussi = false;
  QString texte;  // le jet dit en français, pour le montrer
};
// Le jet de pourcentage contre la chance d'apprendre : réussi quand il ne la dépasse pas.
Apprentissage jeterApprentissage(const profils::Profil& profil, const SortDuLivre& sort, SourceHasard& hasard,
                                 const profils::TablesRegles& regles = profils::TablesRegles::programme());

// Les sorts manqués : gardés pour le lanceur au niveau qu'il avait ; ils comptent tant que son niveau
// n'a pas monté.
void noterSortManque(data::Base& joueur, const profils::Profil& profil, const QString& sort);
QStringList sortsManques(data::Base& joueur, const profils::Profil& profil);

// Le propriétaire du livre en cours (l'uid de son profil), ou aucun.
void fixerProprietaireEnCours(data::Base& joueur, const std::optional<QString>& profil);
std::optional<QString> proprietaireEnCours(data::Base& joueur);
// Après la sauvegarde du livre en cours sous ce nom : le livre sauvegardé a le même propriétaire.
void noterProprietaireSauve(data::Base& joueur, const QString& nomLivre);
std::optional<QString> proprietaireSauve(data::Base& joueur, const QString& nomLivre);
// À l'ouverture d'un livre sauvegardé : le livre en cours prend son propriétaire, et le message à
// montrer quand ce n'est pas le profil choisi (rien quand c'est le même, ou que le livre n'en a pas).
std::optional<QString> ouvrirAvecProprietaire(data::Base& joueur, const QString& nomLivre,
                                              const std::optional<profils::Profil>& profilChoisi);
// Le livre supprimé : il n'a plus de propriétaire.
void oublierProprietaireSauve(data::Base& joueur, const QString& nomLivre);

// Le prix de la copie de tous les sorts du livre sous la règle de la campagne.
profils::PrixCopie prixDuLivre(const QList<SortDuLivre>& livre, const profils::CoutCopie& regle);
// Le prix dit en français (« 1 500 po et 15 jours de copie »), ou vide sous la règle sans coût.
QString textePrix(const profils::PrixCopie& prix, const profils::CoutCopie& regle);

}  // namespace quelvane::spellbook
