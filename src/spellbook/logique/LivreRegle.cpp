/*
 * Applies a mage's rules to a spell book: whether a spell may enter, the roll to learn it, who
 * owns the book and what copying costs. Rows of TempLivre become SortDuLivre values, which
 * peutCopier judges one at a time and sortsRefuses replays over a whole book. The rule functions
 * write nothing: after a failed jeterApprentissage the caller has to call noterSortManque, and
 * sortsManques later feeds that failure back into peutCopier. Ownership sits in two tables of the
 * player's database, LivreEnCours for the open book and ProprietaireLivre for saved ones; saving
 * copies the first to the second, opening does the reverse.
 */
#include "spellbook/logique/LivreRegle.h"

#include "catalogue/logique/Niveau.h"
#include "data/Identites.h"
#include "spellbook/logique/TablesLivre.h"

#include <QLocale>

#include <algorithm>

namespace quelvane::spellbook {

using profils::Classe;
using profils::Profil;
using profils::TablesRegles;

namespace {

QString niveauEnTexte(double niveau) { return catalogue::texteDuNiveau(niveau); }

std::optional<QString> uidDuLivre(data::Base& joueur, const QString& nomLivre) {
  return data::Identites(joueur).uidExistant(data::GenreFiche::Livre, nomLivre);
}

}  // namespace

QList<SortDuLivre> sortsDuLivreEnCours(data::Base& livre) {
  QList<SortDuLivre> sorts;
  // A level that is null or not a number becomes 0 here, so such spells are all counted together
  // as level 0.
  for (const LigneLivre& l : lignesDuLivre(livre))
    sorts << SortDuLivre{l.sort, l.niveau.toDouble(), profils::ecolesDuTexte(l.ecole)};
  return sorts;
}

// Gives back the first of the spell's own schools that clashes, in the spell's spelling, because
// the refusal message quotes it. A profile that is not a specialist, or whose school is not in the
// tables, has no opposed school.
std::optional<QString> ecoleOpposee(const Profil& profil, const QStringList& ecoles, const TablesRegles& regles) {
  if (profil.classe != Classe::Specialiste) return std::nullopt;
  const auto specialite = regles.specialiteDeLEcole(profil.ecole);
  if (!specialite) return std::nullopt;
  for (const QString& ecole : ecoles)
    for (const QString& opposee : specialite->opposees)
      if (profils::memeEcole(ecole, opposee)) return ecole;
  return std::nullopt;
}

// A spell with no school at all yields false, so chanceDApprendre applies the out-of-school
// penalty to it.
bool deLEcoleDuSpecialiste(const Profil& profil, const QStringList& ecoles) {
  if (profil.classe != Classe::Specialiste) return false;
  return std::any_of(ecoles.begin(), ecoles.end(), [&](const QString& e) { return profils::memeEcole(e, profil.ecole); });
}

// The checks run from opposed school to level cap, then room at that level, then earlier failure,
// and the first that fails supplies the only message. With no profile, or one that is not a mage,
// the default Verdict accepts.
Verdict peutCopier(const std::optional<Profil>& profil, const QList<SortDuLivre>& livre, const SortDuLivre& sort,
                   const QStringList& manques, const TablesRegles& regles) {
  if (!profil || !profil->estMage()) return {};
  if (const auto opposee = ecoleOpposee(*profil, sort.ecoles, regles)) {
    // Dereferenced below without a test: ecoleOpposee returns a school only after this same lookup
    // has succeeded.
    const auto specialite = regles.specialiteDeLEcole(profil->ecole);
    return {Motif::EcoleOpposee,
            QStringLiteral("Un %1 ne peut pas apprendre « %2 » : l'école %3 est opposée à la sienne (%4).")
                .arg(specialite->specialiste.toLower(), sort.nom, *opposee, specialite->ecole)};
  }
  // An unset Intelligence counts as 0, and the refusal then shows that 0 to the player.
  const int intelligence = profil->intelligence.value_or(0);
  const auto ligne = regles.intelligence(intelligence);
  if (!ligne)
    return {Motif::NiveauTropHaut,
            QStringLiteral("Avec %1 en Intelligence, un magicien n'apprend aucun sort.").arg(intelligence)};
  // Levels are compared as doubles: with a cap of 4, a spell of level 4 passes and one of level
  // 4.5 is refused.
  if (sort.niveau > ligne->niveauMax)
    return {Motif::NiveauTropHaut,
            QStringLiteral("Avec %1 en Intelligence, un magicien apprend des sorts du niveau %2 au plus : « %3 » est du "
                           "niveau %4.")
                .arg(intelligence)
                .arg(ligne->niveauMax)
                .arg(sort.nom, niveauEnTexte(sort.niveau))};
  // An empty maxParNiveau means no limit on spells per level.
  if (ligne->maxParNiveau) {
    // The candidate must not already be in `livre`, or it would count against itself. With a
    // maximum of 7, six spells of the same level leave room for one more and seven refuse it.
    const auto dejaLa = std::count_if(livre.begin(), livre.end(), [&](const SortDuLivre& s) { return s.niveau == sort.niveau; });
    if (dejaLa >= *ligne->maxParNiveau)
      return {Motif::NiveauPlein,
              QStringLiteral("Avec %1 en Intelligence, un magicien connaît au plus %2 sorts de chaque niveau : le livre "
                             "en a déjà %3 du niveau %4.")
                  .arg(intelligence)
                  .arg(*ligne->maxParNiveau)
                  .arg(dejaLa)
                  .arg(niveauEnTexte(sort.niveau))};
  }
  // The name must match exactly, case included, the one given to noterSortManque.
  if (manques.contains(sort.nom))
    return {Motif::DejaManque,
            QStringLiteral("%1 a manqué « %2 » au niveau %3 : il ne pourra le retenter qu'après avoir gagné un niveau.")
                .arg(profil->nom, sort.nom)
                .arg(profil->niveau)};
  return {};
}

QList<SortRefuse> sortsRefuses(const std::optional<Profil>& profil, const QList<SortDuLivre>& livre,
                               const QStringList& manques, const TablesRegles& regles) {
  QList<SortRefuse> refuses;
  QList<SortDuLivre> gardes;
  // Each spell is judged against the ones kept so far, not the full book, so it never counts
  // itself and a refused spell takes no place. With a maximum of 2 and three level 1 spells, the
  // first two stay and the third is refused.
  for (const SortDuLivre& sort : livre) {
    const Verdict verdict = peutCopier(profil, gardes, sort, manques, regles);
    if (verdict.accepte())
      gardes << sort;
    else
      refuses << SortRefuse{sort, verdict};
  }
  return refuses;
}

QString questionSortsRefuses(const QString& magicien, const QList<SortRefuse>& refuses) {
  QStringList raisons;
  for (const SortRefuse& r : refuses) raisons << QStringLiteral("• ") + r.verdict.message;
  const bool un = refuses.size() == 1;
  // The four texts go through a single arg call, which replaces its markers in one pass; a "%2"
  // inside a name or reason therefore stays plain text.
  return QStringLiteral("%1 ne peut pas avoir %2 de ce livre :\n\n%3\n\nVoulez-vous %4 du livre ?")
      .arg(magicien, un ? QStringLiteral("ce sort") : QStringLiteral("ces %1 sorts").arg(refuses.size()),
           raisons.join(u'\n'), un ? QStringLiteral("le retirer") : QStringLiteral("les retirer"));
}

// Starts from the Intelligence row, then shifts it for specialists only. With a row at 90 and a
// bonus of 15, the sum of 105 is clamped to 100.
int chanceDApprendre(const Profil& profil, const SortDuLivre& sort, const TablesRegles& regles) {
  const auto ligne = regles.intelligence(profil.intelligence.value_or(0));
  // At 0 the lowest roll, 1, still fails.
  if (!ligne) return 0;
  int chance = ligne->chance;
  if (profil.classe == Classe::Specialiste)
    chance += deLEcoleDuSpecialiste(profil, sort.ecoles) ? regles.bonusEcole() : -regles.malusHorsEcole();
  return std::clamp(chance, 0, 100);
}

Apprentissage jeterApprentissage(const Profil& profil, const SortDuLivre& sort, SourceHasard& hasard,
                                 const TablesRegles& regles) {
  Apprentissage a;
  a.chance = chanceDApprendre(profil, sort, regles);
  a.jet = tirageDe1A(100, hasard.tirer());
  // Equality succeeds: with a chance of 65, a roll of 65 learns the spell and 66 misses it.
  a.reussi = a.jet <= a.chance;
  a.texte = QStringLiteral("Chance d'apprendre « %1 » : %2 % ; jet : %3, %4.")
                .arg(sort.nom)
                .arg(a.chance)
                .arg(a.jet)
                .arg(a.reussi ? QStringLiteral("sort appris") : QStringLiteral("sort manqué"));
  return a;
}

// One row is kept per profile and spell, which needs a unique key on that pair; a new failure
// overwrites the level of the old one.
void noterSortManque(data::Base& joueur, const Profil& profil, const QString& sort) {
  joueur.executer(QStringLiteral("INSERT INTO SortManque (Profil, Sort, NiveauLanceur) VALUES (?1, ?2, ?3) "
                                 "ON CONFLICT(Profil, Sort) DO UPDATE SET NiveauLanceur = excluded.NiveauLanceur"),
                  {profil.uid, sort, profil.niveau});
}

QStringList sortsManques(data::Base& joueur, const Profil& profil) {
  QStringList noms;
  // A failure noted at level 3 still blocks at level 3 and stops counting at level 4. The row
  // itself stays in the table.
  joueur.parcourir(QStringLiteral("SELECT Sort FROM SortManque WHERE Profil = ?1 AND NiveauLanceur >= ?2"),
                   {profil.uid, profil.niveau}, [&](const QVariantList& v) { noms << v.at(0).toString(); });
  return noms;
}

void fixerProprietaireEnCours(data::Base& joueur, const std::optional<QString>& profil) {
  // Delete and insert share a transaction so the table holds at most one owner and a failure
  // between the two does not lose the old one. An empty profile just clears it.
  joueur.transaction([&] {
    joueur.executer(QStringLiteral("DELETE FROM LivreEnCours"));
    if (profil) joueur.executer(QStringLiteral("INSERT INTO LivreEnCours (Profil) VALUES (?1)"), {*profil});
  });
}

std::optional<QString> proprietaireEnCours(data::Base& joueur) {
  const QVariant profil = joueur.valeur(QStringLiteral("SELECT Profil FROM LivreEnCours LIMIT 1"));
  if (profil.isNull()) return std::nullopt;
  return profil.toString();
}

void noterProprietaireSauve(data::Base& joueur, const QString& nomLivre) {
  joueur.transaction([&] {
    const QString livre = data::Identites(joueur).uid(data::GenreFiche::Livre, nomLivre);
    // Deleted even when the open book has no owner; otherwise a book saved over another would
    // inherit the earlier owner.
    joueur.executer(QStringLiteral("DELETE FROM ProprietaireLivre WHERE Livre = ?1"), {livre});
    if (const auto profil = proprietaireEnCours(joueur))
      joueur.executer(QStringLiteral("INSERT INTO ProprietaireLivre (Livre, Profil) VALUES (?1, ?2)"), {livre, *profil});
  });
}

// Empty both for a book with no known identity and for one without an owner; callers cannot tell
// the two apart.
std::optional<QString> proprietaireSauve(data::Base& joueur, const QString& nomLivre) {
  const auto livre = uidDuLivre(joueur, nomLivre);
  if (!livre) return std::nullopt;
  const QVariant profil = joueur.valeur(QStringLiteral("SELECT Profil FROM ProprietaireLivre WHERE Livre = ?1"), {*livre});
  if (profil.isNull()) return std::nullopt;
  return profil.toString();
}

std::optional<QString> ouvrirAvecProprietaire(data::Base& joueur, const QString& nomLivre,
                                              const std::optional<Profil>& profilChoisi) {
  const auto proprietaire = proprietaireSauve(joueur, nomLivre);
  // Done before the early returns, and with an empty value too, so the owner of the previously
  // open book does not carry over.
  fixerProprietaireEnCours(joueur, proprietaire);
  if (!proprietaire) return std::nullopt;
  if (profilChoisi && profilChoisi->uid == *proprietaire) return std::nullopt;
  // The owner's uid can outlive its profile. The book then keeps that owner and only the wording
  // of the message changes.
  const QVariant nom = joueur.valeur(QStringLiteral("SELECT Nom FROM Profil WHERE Uid = ?1"), {*proprietaire});
  const QString qui = nom.isNull() ? QStringLiteral("un profil supprimé depuis") : QStringLiteral("« %1 »").arg(nom.toString());
  if (profilChoisi)
    return QStringLiteral("Ce livre appartient à %1, pas à « %2 ».").arg(qui, profilChoisi->nom);
  return QStringLiteral("Ce livre appartient à %1.").arg(qui);
}

void oublierProprietaireSauve(data::Base& joueur, const QString& nomLivre) {
  joueur.transaction([&] {
    // The owner row is keyed by uid, which is found through the book's name, so it has to go
    // before the identity is forgotten.
    if (const auto livre = uidDuLivre(joueur, nomLivre))
      joueur.executer(QStringLiteral("DELETE FROM ProprietaireLivre WHERE Livre = ?1"), {*livre});
    data::Identites(joueur).oublier(data::GenreFiche::Livre, nomLivre);
  });
}

profils::PrixCopie prixDuLivre(const QList<SortDuLivre>& livre, const profils::CoutCopie& regle) {
  profils::PrixCopie total;
  for (const SortDuLivre& s : livre) {
    // The cast drops the fraction, so a level 4.5 spell is priced as level 4.
    const profils::PrixCopie p = profils::prixCopie(regle, static_cast<int>(s.niveau));
    total.pieces += p.pieces;
    total.jours += p.jours;
  }
  return total;
}

QString textePrix(const profils::PrixCopie& prix, const profils::CoutCopie& regle) {
  if (!regle.compte) return {};
  const QLocale francais(QLocale::French);
  // French puts the plural only above 1: "0 jour", "1 jour", "2 jours".
  return QStringLiteral("%1 po et %2 jour%3 de copie")
      .arg(francais.toString(prix.pieces), francais.toString(prix.jours), prix.jours > 1 ? QStringLiteral("s") : QString());
}

}  // namespace quelvane::spellbook
