/*
 * Works out how many spells a caster may prepare at each level, which spells are open to it, and
 * keeps the day's choices and named sets in the player's database. The slots come first, because
 * both source functions filter spells by the highest level found there: a mage draws on a saved
 * spellbook, a priest on the validated list. `Journee` checks each addition against that source
 * and those slots. Reading the day judges every entry again, so one that no longer fits stays
 * stored and is only marked unavailable. Where an edit can be refused, the method returns a French
 * sentence, and nullopt means it was done.
 */
#include "profils/logique/Journee.h"

#include "data/Francais.h"
#include "data/Enregistrements.h"
#include "data/EtatFichier.h"
#include "priestlist/logique/ListeValidee.h"
#include "priestlist/logique/RequetesListe.h"
#include "spellbook/logique/LivresSauves.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace quelvane::profils {

namespace {

// Spell levels start at 1 and the arrays at 0. The level must be checked beforehand: 0 would wrap
// round to a huge unsigned index.
std::size_t indice(int niveau) { return static_cast<std::size_t>(niveau - 1); }

// Un niveau de sort entier que le lanceur peut lancer, ou rien.
std::optional<int> niveauLancable(const QVariant& valeur, int niveauMax) {
  // Read as a double so that a fractional level is refused instead of rounded: 2.0 gives 2, 2.5
  // gives nothing. With a maximum of 0, no level passes.
  bool ok = false;
  const double niveau = valeur.toDouble(&ok);
  if (!ok || niveau != std::floor(niveau) || niveau < 1 || niveau > niveauMax) return std::nullopt;
  return static_cast<int>(niveau);
}

std::optional<QString> refusDuNomDEnsemble(const QString& nom) {
  if (nom.trimmed().isEmpty()) return QStringLiteral("L'ensemble doit avoir un nom.");
  return std::nullopt;
}

}  // namespace

Emplacements emplacements(const Profil& profil, const TablesRegles& regles) {
  Emplacements e;
  if (profil.estMage()) {
    const auto progression = regles.progressionMage(profil.niveau);
    // A missing Intelligence is looked up as 0. If either table has no row, the slots are returned
    // as they were constructed.
    const auto intelligence = regles.intelligence(profil.intelligence.value_or(0));
    if (!progression || !intelligence) return e;
    const int plus = profil.classe == Classe::Specialiste ? regles.sortsDePlusSpecialiste() : 0;
    for (int n = 1; n <= std::min(intelligence->niveauMax, kNiveauSortMax); ++n) {
      const int base = (*progression)[indice(n)];
      // The specialist's extra slots only come on top of a level that already has some. With a
      // base of 2 and 1 extra, the level holds 3, of which 1 is kept for the school; with a base
      // of 0 it gets nothing.
      if (base == 0) continue;
      e.parNiveau[indice(n)] = base + plus;
      e.deLEcole[indice(n)] = plus;
      e.niveauMax = n;
    }
    return e;
  }
  const auto progression = regles.progressionPretre(profil.niveau);
  const int sagesse = profil.sagesse.value_or(0);
  // Au-dessus de la table, la dernière ligne connue donne les niveaux et les bonus, et on le dit.
  const int ligneSagesse = std::min(sagesse, regles.sagesseConnueMax());
  const auto ligne = regles.sagesse(ligneSagesse);
  if (!progression || !ligne) return e;
  // Compares the real score with the capped one, so the note appears only when the cap changed
  // something: if the table stopped at 20, a Wisdom of 22 would use row 20 and be noted.
  if (sagesse > ligneSagesse)
    e.notes << QStringLiteral("Les sorts de plus d'une Sagesse au-dessus de %1 ne sont pas comptés : la table s'arrête à %1.")
                   .arg(ligneSagesse);
  if (ligne->echec > 0) e.echec = ligne->echec;
  const Progression bonus = regles.bonusSagesse(ligneSagesse);
  for (int n = 1; n <= std::min(ligne->niveauMax, kNiveauSortMax); ++n) {
    const int base = (*progression)[indice(n)];
    // Les sorts de plus de la Sagesse ne viennent qu'aux niveaux que le prêtre lance déjà.
    if (base == 0) continue;
    // A base of 1 and a bonus of 2 give 3 slots. No slot is reserved for a school on the priest's
    // side.
    e.parNiveau[indice(n)] = base + bonus[indice(n)];
    e.niveauMax = n;
  }
  return e;
}

namespace {

// Les lignes d'un livre sauvegardé (nom, niveau, école), telles que lues.
struct LigneDuLivre {
  QString sort;
  // Kept as read, because the test depends on the caster's highest level: the same remembered
  // lines can then serve another profile.
  QVariant niveau;
  QString ecole;
};

// Le dernier livre lu, gardé avec ses octets : l'écran du jour le relit à chaque choix de profil, et
// l'ouvrir par le moteur coûtait plus que tout le reste de l'écran. Ses octets relus à l'identique (et
// sans journal à côté) : ce sont les mêmes lignes. Un livre plus gros n'est pas gardé.
constexpr qint64 kOctetsLivreGarde = 4LL * 1024 * 1024;

// The three fields describe one reading of one file and are replaced together.
struct LivreGarde {
  QString fichier;
  QByteArray octets;
  QList<LigneDuLivre> lignes;
};

// One book per thread, so no lock is needed. Reading another book replaces the one held.
LivreGarde& livreGarde() {
  static thread_local LivreGarde garde;
  return garde;
}

// Returns the remembered lines when the file's bytes are unchanged, and otherwise opens the book
// as a database and remembers the result if it is small enough. `taille` is the size measured
// earlier by the caller.
QList<LigneDuLivre> lignesDuLivreSauve(const QString& fichier, qint64 taille) {
  QByteArray octets;
  // With a journal or a write-ahead log beside it, the main file alone may not tell the book's
  // current state. The memory is then neither consulted nor refreshed.
  const bool gardable = taille <= kOctetsLivreGarde && !QFileInfo::exists(fichier + QStringLiteral("-journal")) &&
                        !QFileInfo::exists(fichier + QStringLiteral("-wal"));
  if (gardable) {
    QFile f(fichier);
    // Asks for one byte over the limit, so a file that has grown since it was measured is noticed
    // and not kept. If it can't be opened here, `octets` stays empty and the database opening
    // below decides.
    if (f.open(QIODevice::ReadOnly)) octets = f.read(kOctetsLivreGarde + 1);
    LivreGarde& garde = livreGarde();
    if (!octets.isEmpty() && garde.fichier == fichier && garde.octets == octets) return garde.lignes;
  }
  QList<LigneDuLivre> lignes;
  auto livre = data::Base::ouvrir(fichier, data::Base::Acces::Lecture);
  // One row more than the maximum is enough for the caller to tell a full book from one that is
  // too large, without reading the rest.
  livre->parcourir(QStringLiteral("SELECT Sort, Niveau, Ecole FROM TempLivre ORDER BY rowid LIMIT ?1"),
                   {spellbook::kSortsLivreMax + 1}, [&](const QVariantList& v) {
                     lignes << LigneDuLivre{v.at(0).toString(), v.at(1), v.at(2).toString()};
                   });
  if (gardable && !octets.isEmpty() && octets.size() <= kOctetsLivreGarde)
    livreGarde() = LivreGarde{fichier, std::move(octets), lignes};
  return lignes;
}

}  // namespace

// Among the books this profile owns, takes the one whose file was modified last, then keeps the
// spells the caster can cast. Failures don't throw from the reading of the book: they become the
// text in `indisponible`, with no spells.
SourceDuJour sourceMage(data::Base& joueur, const QString& dossierSauve, const Profil& profil,
                        const Emplacements& emplacements) {
  SourceDuJour source;
  QString choisi;
  std::optional<data::EtatFichier> plusRecent;
  joueur.parcourir(QStringLiteral("SELECT i.Cle FROM ProprietaireLivre p JOIN Identite i ON i.Uid = p.Livre "
                                  "WHERE i.Genre = ?1 AND p.Profil = ?2"),
                   {QStringLiteral("Livre"), profil.uid}, [&](const QVariantList& v) {
                     const QString nom = v.at(0).toString();
                     const auto etat = data::etatFichier(spellbook::fichierDuLivre(dossierSauve, nom));
                     // A book recorded as owned but whose file gives no state is passed over, so
                     // it can't hide an older one that is present.
                     if (!etat) return;
                     // The strict comparison keeps the first book met when two have the same
                     // modification time.
                     if (!plusRecent || etat->modifieNs > plusRecent->modifieNs) {
                       choisi = nom;
                       plusRecent = etat;
                     }
                   });
  if (choisi.isNull()) {
    source.indisponible = QStringLiteral("Aucun livre sauvegardé n'appartient à « %1 ».").arg(profil.nom);
    return source;
  }
  // Set before the reading: this is the reason given for a single missing spell, whereas
  // `indisponible`, when set, takes its place in `prepares()`.
  source.absence = QStringLiteral("Ce sort n'est plus dans le livre « %1 ».").arg(choisi);
  // Seuls le nom, le niveau et l'école servent ici : les lire seuls, sous les mêmes bornes que la lecture
  // d'un livre sauvegardé, plutôt que chaque champ de chaque sort.
  const QString fichier = spellbook::fichierDuLivre(dossierSauve, choisi);
  // Used for both limits, bytes and rows. Emptying the spells prevents a truncated book from being
  // offered as if it were whole.
  const auto horsMesure = [&] {
    source.sorts.clear();
    source.indisponible = QStringLiteral("Le livre « %1 » est plus grand que ce que peut tenir un Livre de sorts : il "
                                         "n'a pas été lu.")
                              .arg(choisi);
  };
  if (plusRecent->taille > spellbook::kOctetsLivreMax) {
    horsMesure();
    return source;
  }
  try {
    const QList<LigneDuLivre> lignes = lignesDuLivreSauve(fichier, plusRecent->taille);
    for (const LigneDuLivre& l : lignes)
      if (const auto niveau = niveauLancable(l.niveau, emplacements.niveauMax))
        source.sorts << SortPossible{l.sort, *niveau, l.ecole};
    // Counts the rows read, not the spells kept: those above the caster's level are dropped from
    // the choice but still count towards the book's size.
    if (lignes.size() > spellbook::kSortsLivreMax) horsMesure();
  } catch (const data::ErreurBase& e) {
    source.sorts.clear();
    source.indisponible = QStringLiteral("Le livre « %1 » ne peut pas être lu : %2").arg(choisi, e.texte());
  }
  return source;
}

// The validated list must match the profile before any spell is read from it; otherwise the source
// has no spells and says why.
SourceDuJour sourcePretre(data::Base& joueur, data::Base& liste, const Profil& profil, const Emplacements& emplacements) {
  SourceDuJour source;
  const auto validee = priestlist::listeValidee(joueur);
  const QString type = profil.classe == Classe::PretreSpecialiste ? priestlist::kPretreSpecialiste : profil.lanceur;
  if (!validee) {
    source.indisponible = QStringLiteral("Aucune liste de prêtre n'a été validée.");
    return source;
  }
  // The speciality is compared only for a specialist priest; for the others, caster type and deity
  // are enough.
  const bool pourLui = validee->lanceur == type && validee->divinite == profil.divinite &&
                       (profil.classe != Classe::PretreSpecialiste || validee->specialite == profil.specialite);
  if (!pourLui) {
    source.indisponible = QStringLiteral("La liste validée est celle d'un %1 de %2, pas celle de « %3 ».")
                              .arg(validee->specialite.isEmpty() ? validee->lanceur : validee->specialite,
                                   validee->divinite, profil.nom);
    return source;
  }
  source.absence = QStringLiteral("Ce sort n'est plus dans la liste validée.");
  QSet<QString> vus;
  // The order of the tables settles duplicates: a name found in the first and again in the third
  // keeps the level and origin of the first. A table name can't be a bound parameter, hence its
  // insertion as a quoted identifier.
  for (const char* table : {"TempMajeur", "TempMineur", "TempDieu"})
    liste.parcourir(QStringLiteral("SELECT \"Sort\", \"Niveau\", \"Sphère\" FROM %1 ORDER BY rowid")
                        .arg(data::Base::identifiant(QString::fromUtf8(table))),
                    {}, [&](const QVariantList& v) {
                      const QString nom = v.at(0).toString();
                      const auto niveau = niveauLancable(v.at(1), emplacements.niveauMax);
                      // A row refused for its level is not remembered, so the same name can still
                      // enter from a later row with a level the caster can reach.
                      if (!niveau || vus.contains(nom)) return;
                      vus.insert(nom);
                      source.sorts << SortPossible{nom, *niveau, v.at(2).toString()};
                    });
  return source;
}

QList<SortPossible> Journee::possibles(int niveau) const {
  QList<SortPossible> sorts;
  for (const SortPossible& s : source_.sorts)
    if (s.niveau == niveau) sorts << s;
  return sorts;
}

bool Journee::deLEcole(const QString& origine) const {
  if (profil_.classe != Classe::Specialiste) return false;
  // The origin may name several schools, and one match is enough. For a mage who isn't a
  // specialist the answer is always no, but no slot is reserved either, so the limit outside the
  // school equals the total.
  const QStringList ecoles = ecolesDuTexte(origine);
  return std::any_of(ecoles.begin(), ecoles.end(), [&](const QString& e) { return memeEcole(e, profil_.ecole); });
}

QList<Prepare> Journee::prepares() {
  QList<Prepare> liste;
  // The order also decides who gets the slots: when a level is overfull, the lowest positions are
  // served first.
  joueur_.parcourir(QStringLiteral("SELECT Position, Niveau, Sort, Origine, Lance FROM Jour WHERE Profil = ?1 "
                                   "ORDER BY Niveau, Position"),
                    {profil_.uid}, [&](const QVariantList& v) {
                      liste << Prepare{v.at(0).toLongLong(), v.at(1).toInt(), v.at(2).toString(), v.at(3).toString(),
                                       v.at(4).toInt() != 0, true, {}};
                    });
  Progression pris{}, prisHorsEcole{};
  for (Prepare& p : liste) {
    const bool possible = std::any_of(source_.sorts.begin(), source_.sorts.end(), [&](const SortPossible& s) {
      return s.nom == p.sort && s.niveau == p.niveau;
    });
    // Must come before the arrays are used, since a stored level may now lie outside the caster's
    // range.
    if (p.niveau < 1 || p.niveau > emplacements_.niveauMax) {
      p.disponible = false;
      p.raison = QStringLiteral("Ce lanceur ne lance pas de sort du niveau %1.").arg(p.niveau);
      continue;
    }
    // The loop goes on from here: a spell missing from the source still takes a slot if one is
    // free, and if none is, its reason is replaced by the one for excess.
    if (!possible) {
      p.disponible = false;
      p.raison = source_.indisponible.value_or(source_.absence);
    }
    // Les emplacements : un sort hors de l'école n'entre pas dans ceux du spécialiste.
    const std::size_t i = indice(p.niveau);
    const bool ecole = deLEcole(p.origine);
    const int horsEcoleMax = emplacements_.parNiveau[i] - emplacements_.deLEcole[i];
    // With 3 slots of which 1 is for the school, two outside spells fit and a third is in excess,
    // even though a slot is free; a school spell after it can still take that slot, because the
    // excess one isn't counted.
    if (pris[i] >= emplacements_.parNiveau[i] || (!ecole && prisHorsEcole[i] >= horsEcoleMax)) {
      p.disponible = false;
      p.raison = QStringLiteral("En trop : le niveau %1 n'a que %2 emplacements.").arg(p.niveau).arg(emplacements_.parNiveau[i]);
      continue;
    }
    ++pris[i];
    if (!ecole) ++prisHorsEcole[i];
  }
  return liste;
}

std::optional<QString> Journee::preparer(const QString& sort, int niveau) {
  // Needs the exact name and level. Both source functions admit only levels from 1 up to the
  // caster's highest, which keeps the index below in range.
  const auto trouve = std::find_if(source_.sorts.begin(), source_.sorts.end(),
                                   [&](const SortPossible& s) { return s.nom == sort && s.niveau == niveau; });
  if (trouve == source_.sorts.end())
    return QStringLiteral("« %1 » n'est pas parmi les sorts du niveau %2 que ce lanceur peut préparer.").arg(sort).arg(niveau);
  const std::size_t i = indice(niveau);
  const int total = emplacements_.parNiveau[i];
  int pris = 0, prisHorsEcole = 0;
  // Counts all stored entries of the level, cast, unavailable or in excess. An overfull level must
  // therefore be emptied below its limit before it accepts another spell.
  for (const Prepare& p : prepares())
    if (p.niveau == niveau) {
      ++pris;
      if (!deLEcole(p.origine)) ++prisHorsEcole;
    }
  if (pris >= total)
    return QStringLiteral("Le niveau %1 est plein : %2 sorts sur %3.").arg(niveau).arg(pris).arg(total);
  const int horsEcole = total - emplacements_.deLEcole[i];
  // The total is tested first, so reaching this refusal means that the slots left are for the
  // school only: 2 outside spells out of 3 slots, 1 of them reserved, block a third.
  if (!deLEcole(trouve->origine) && prisHorsEcole >= horsEcole)
    return QStringLiteral("Le niveau %1 est plein pour les sorts hors de l'école : %2 sur %3 ; l'emplacement de plus du "
                          "spécialiste ne prend qu'un sort d'%4.")
        .arg(niveau)
        .arg(prisHorsEcole)
        .arg(horsEcole)
        .arg(profil_.ecole);
  // The aggregate yields a row even for an empty day, so the first position is 1. After positions
  // 1 and 3 the next is 4: gaps aren't filled.
  joueur_.executer(QStringLiteral("INSERT INTO Jour (Profil, Position, Niveau, Sort, Origine, Lance) "
                                  "SELECT ?1, coalesce(max(Position), 0) + 1, ?2, ?3, ?4, 0 FROM Jour WHERE Profil = ?1"),
                   {profil_.uid, niveau, trouve->nom, trouve->origine});
  return std::nullopt;
}

void Journee::retirer(qint64 position) {
  // The other entries keep their positions, so those the screen already holds stay valid.
  joueur_.executer(QStringLiteral("DELETE FROM Jour WHERE Profil = ?1 AND Position = ?2"), {profil_.uid, position});
}

void Journee::marquer(qint64 position, bool lance) {
  // A cast spell remains in the day and still fills its slot; only its mark changes.
  joueur_.executer(QStringLiteral("UPDATE Jour SET Lance = ?3 WHERE Profil = ?1 AND Position = ?2"),
                   {profil_.uid, position, lance ? 1 : 0});
}

void Journee::repos() {
  // Rest clears the marks and keeps the preparation, so the same spells are ready again.
  joueur_.executer(QStringLiteral("UPDATE Jour SET Lance = 0 WHERE Profil = ?1"), {profil_.uid});
}

QStringList Journee::ensembles() {
  QStringList noms;
  joueur_.parcourir(QStringLiteral("SELECT Nom FROM Ensemble WHERE Profil = ?1"), {profil_.uid},
                    [&](const QVariantList& v) { noms << v.at(0).toString(); });
  // Sorted here with the French comparison, as the query gives no order.
  std::stable_sort(noms.begin(), noms.end(), data::avantFrancais);
  return noms;
}

// Trimmed and compared with the `FR_NOCASE` collation, so sets are found by the same rule whether
// saving, renaming, loading or deleting.
std::optional<QString> Journee::uidEnsemble(const QString& nom) {
  const QVariant uid = joueur_.valeur(
      QStringLiteral("SELECT Uid FROM Ensemble WHERE Profil = ?1 AND Nom = ?2 COLLATE FR_NOCASE LIMIT 1"), {profil_.uid, nom.trimmed()});
  if (uid.isNull()) return std::nullopt;
  return uid.toString();
}

std::optional<QString> Journee::enregistrerSous(const QString& nom) {
  if (auto r = refusDuNomDEnsemble(nom)) return r;
  joueur_.transaction([&] {
    QString uid;
    // Saving under a known name replaces that set's contents but keeps its Uid, so links to it
    // hold. The name is rewritten too, to take the spelling just typed.
    if (const auto existant = uidEnsemble(nom)) {
      uid = *existant;
      joueur_.executer(QStringLiteral("DELETE FROM EnsembleSort WHERE Ensemble = ?1"), {uid});
      joueur_.executer(QStringLiteral("UPDATE Ensemble SET Nom = ?2 WHERE Uid = ?1"), {uid, nom.trimmed()});
    } else {
      uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
      joueur_.executer(QStringLiteral("INSERT INTO Ensemble (Uid, Profil, Nom) VALUES (?1, ?2, ?3)"),
                       {uid, profil_.uid, nom.trimmed()});
    }
    // The cast marks aren't copied: a set records what is prepared, not what has been used.
    joueur_.executer(QStringLiteral("INSERT INTO EnsembleSort (Ensemble, Position, Niveau, Sort, Origine) "
                                    "SELECT ?1, Position, Niveau, Sort, Origine FROM Jour WHERE Profil = ?2"),
                     {uid, profil_.uid});
    retenirEnsemble(uid);
  });
  return std::nullopt;
}

std::optional<QString> Journee::renommerEnsemble(const QString& ancien, const QString& nouveau) {
  if (auto r = refusDuNomDEnsemble(nouveau)) return r;
  const auto uid = uidEnsemble(ancien);
  if (!uid) return QStringLiteral("L'ensemble « %1 » n'existe plus.").arg(ancien);
  const auto autre = uidEnsemble(nouveau);
  // Finding the set itself is accepted, which allows a change of case alone, such as "donjon" to
  // "Donjon".
  if (autre && *autre != *uid) return QStringLiteral("Un ensemble porte déjà le nom « %1 ».").arg(nouveau.trimmed());
  joueur_.executer(QStringLiteral("UPDATE Ensemble SET Nom = ?2 WHERE Uid = ?1"), {*uid, nouveau.trimmed()});
  return std::nullopt;
}

void Journee::supprimerEnsemble(const QString& nom) {
  const auto uid = uidEnsemble(nom);
  if (!uid) return;
  // The set, its spells and its role as current set go together, or not at all if a step fails.
  joueur_.transaction([&] {
    joueur_.executer(QStringLiteral("DELETE FROM EnsembleSort WHERE Ensemble = ?1"), {*uid});
    joueur_.executer(QStringLiteral("DELETE FROM Ensemble WHERE Uid = ?1"), {*uid});
    if (ensembleCourantGarde()) joueur_.executer(QStringLiteral("DELETE FROM EnsembleCourant WHERE Ensemble = ?1"), {*uid});
  });
}

std::optional<QString> Journee::charger(const QString& nom) {
  const auto uid = uidEnsemble(nom);
  // Tested before anything is deleted, so an unknown name leaves the day as it is.
  if (!uid) return QStringLiteral("L'ensemble « %1 » n'existe plus.").arg(nom);
  joueur_.transaction([&] {
    // The whole day is replaced, not completed. The copied spells start as not cast and aren't
    // checked against the slots or the source; `prepares()` does that at the next reading.
    joueur_.executer(QStringLiteral("DELETE FROM Jour WHERE Profil = ?1"), {profil_.uid});
    joueur_.executer(QStringLiteral("INSERT INTO Jour (Profil, Position, Niveau, Sort, Origine, Lance) "
                                    "SELECT ?1, Position, Niveau, Sort, Origine, 0 FROM EnsembleSort WHERE Ensemble = ?2"),
                     {profil_.uid, *uid});
    retenirEnsemble(*uid);
  });
  return std::nullopt;
}

bool Journee::ensembleCourantGarde() {
  // Un Joueur.mdb d'avant cette table, qu'on n'a pas pu compléter (en lecture seule) : le jour marche sans.
  return joueur_.valeur(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'EnsembleCourant'"))
             .toInt() > 0;
}

void Journee::retenirEnsemble(const QString& uid) {
  if (!ensembleCourantGarde()) return;
  // Keeps one row per profile: a second set replaces the first. The conflict clause relies on
  // `Profil` being unique in this table.
  joueur_.executer(QStringLiteral("INSERT INTO EnsembleCourant (Profil, Ensemble) VALUES (?1, ?2) "
                                  "ON CONFLICT (Profil) DO UPDATE SET Ensemble = excluded.Ensemble"),
                   {profil_.uid, uid});
}

std::optional<QString> Journee::ensembleCourant() {
  // Par l'Uid : un ensemble renommé reste le courant ; supprimé (ou d'un autre profil), il n'y en a plus.
  if (!ensembleCourantGarde()) return std::nullopt;
  const QVariant nom = joueur_.valeur(QStringLiteral("SELECT e.Nom FROM EnsembleCourant c JOIN Ensemble e "
                                                     "ON e.Uid = c.Ensemble AND e.Profil = c.Profil WHERE c.Profil = ?1"),
                                      {profil_.uid});
  if (nom.isNull()) return std::nullopt;
  return nom.toString();
}

}  // namespace quelvane::profils
