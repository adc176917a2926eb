/*
 * Reads, checks and writes the caster profiles in the Profil table of Joueur.mdb. ajouter and
 * modifier both work on a copy with a trimmed name and pass it through refus, which first runs
 * refusDuProfil on the values alone, then compares them with the other profiles and with what the
 * spell base offers. Only an accepted copy reaches a transaction, so a refusal leaves the base as
 * it was. profilDuJeu and valeursRangees are the two directions between a row and a Profil, and
 * must change together when a column does. champEnFaute_ is shared by these checks and only has
 * meaning just after a refusal.
 */
#include "profils/logique/Profils.h"

#include "data/Francais.h"
#include "data/Identites.h"
#include "data/Enregistrements.h"
#include "priestlist/logique/RequetesListe.h"

#include <algorithm>

namespace quelvane::profils {

namespace {

const QString kMage = QStringLiteral("Mage");
const QString kSpecialiste = QStringLiteral("Spécialiste");
const QString kPretre = QStringLiteral("Prêtre");
const QString kPretreSpecialiste = QStringLiteral("Prêtre spécialiste");

// Gives SQL NULL for a missing score, so that reading it back yields an empty optional and not a
// zero.
QVariant nulSiAbsent(const std::optional<int>& valeur) { return valeur ? QVariant(*valeur) : QVariant(); }
QVariant nulSiVide(const QString& texte) { return texte.isEmpty() ? QVariant() : QVariant(texte); }

// Callers rely on this refusing an empty optional: once it returns nothing, the score can be
// dereferenced.
std::optional<QString> refusCaracteristique(const std::optional<int>& valeur, const QString& nom) {
  if (!valeur || *valeur < kCaracteristiqueMin || *valeur > kCaracteristiqueMax)
    return QStringLiteral("%1 doit être un nombre de %2 à %3.").arg(nom).arg(kCaracteristiqueMin).arg(kCaracteristiqueMax);
  return std::nullopt;
}

Profil profilDuJeu(const data::Enregistrements& jeu) {
  Profil p;
  p.uid = jeu.texte(QStringLiteral("Uid"));
  p.nom = jeu.texte(QStringLiteral("Nom"));
  // An unknown class text does not make the read fail: the profile is shown as a Mage.
  p.classe = classeDuTexte(jeu.texte(QStringLiteral("Classe"))).value_or(Classe::Mage);
  p.ecole = jeu.texte(QStringLiteral("Ecole"));
  p.lanceur = jeu.texte(QStringLiteral("Lanceur"));
  p.divinite = jeu.texte(QStringLiteral("Divinite"));
  p.specialite = jeu.texte(QStringLiteral("Specialite"));
  p.niveau = jeu.champ(QStringLiteral("Niveau")).toInt();
  const QVariant intelligence = jeu.champ(QStringLiteral("Intelligence"));
  // toInt() on a NULL would give 0, a score like any other to the code; the test keeps "not given"
  // distinct.
  if (!intelligence.isNull()) p.intelligence = intelligence.toInt();
  const QVariant sagesse = jeu.champ(QStringLiteral("Sagesse"));
  if (!sagesse.isNull()) p.sagesse = sagesse.toInt();
  p.notes = jeu.texte(QStringLiteral("Notes"));
  return p;
}

// Les valeurs rangées : un magicien ne garde pas de Sagesse, un prêtre pas d'Intelligence ni d'école.
data::Parametres valeursRangees(const Profil& p) {
  const bool mage = p.estMage();
  // A specialist priest's type comes from the constant, whatever p.lanceur holds. refus makes the
  // same substitution, so the type checked is the type stored.
  const QString lanceur = p.classe == Classe::PretreSpecialiste ? priestlist::kPretreSpecialiste : p.lanceur;
  // The order is that of ?1 to ?11 in both the INSERT and the UPDATE. Uid comes first because the
  // UPDATE uses ?1 in its WHERE clause; moving a value here means renumbering both statements.
  return {p.uid,
          p.nom,
          texteClasse(p.classe),
          p.classe == Classe::Specialiste ? nulSiVide(p.ecole) : QVariant(),
          mage ? QVariant() : nulSiVide(lanceur),
          mage ? QVariant() : nulSiVide(p.divinite),
          p.classe == Classe::PretreSpecialiste ? nulSiVide(p.specialite) : QVariant(),
          p.niveau,
          mage ? nulSiAbsent(p.intelligence) : QVariant(),
          mage ? QVariant() : nulSiAbsent(p.sagesse),
          p.notes};
}

}  // namespace

QString texteClasse(Classe classe) {
  switch (classe) {
    case Classe::Mage:
      return kMage;
    case Classe::Specialiste:
      return kSpecialiste;
    case Classe::Pretre:
      return kPretre;
    case Classe::PretreSpecialiste:
      return kPretreSpecialiste;
  }
  // Reached only by a value outside the enumeration; the switch has no default, which lets the
  // compiler point out a class added later and not handled.
  return kMage;
}

// Searches by way of texteClasse, so the stored spelling exists in one place. The comparison is
// exact: case and accents count.
std::optional<Classe> classeDuTexte(const QString& texte) {
  for (Classe c : {Classe::Mage, Classe::Specialiste, Classe::Pretre, Classe::PretreSpecialiste})
    if (texteClasse(c) == texte) return c;
  return std::nullopt;
}

// The checks stop at the first refusal, in the order name, level, score, then the fields of the
// class. As the field is noted before its check, champ also changes when the profile is accepted:
// it then holds the last field examined, for instance Caracteristique for a plain Mage.
std::optional<QString> refusDuProfil(const Profil& p, const TablesRegles& regles, ChampProfil* champ) {
  // Le champ fautif suit chaque refus : l'écran y porte le focus.
  auto en = [champ](ChampProfil c) {
    if (champ) *champ = c;
  };
  en(ChampProfil::Nom);
  if (p.nom.trimmed().isEmpty()) return QStringLiteral("Le profil doit avoir un nom.");
  en(ChampProfil::Niveau);
  if (p.niveau < kNiveauLanceurMin || p.niveau > kNiveauLanceurMax)
    return QStringLiteral("Le niveau doit être un nombre de %1 à %2.").arg(kNiveauLanceurMin).arg(kNiveauLanceurMax);
  en(ChampProfil::Caracteristique);
  if (p.estMage()) {
    if (auto r = refusCaracteristique(p.intelligence, QStringLiteral("L'Intelligence"))) return r;
    // The dereference depends on the line above, which has already refused a missing Intelligence.
    if (*p.intelligence < regles.intelligenceMinimaleMage())
      return QStringLiteral("Un magicien doit avoir au moins %1 en Intelligence (ici %2).")
          .arg(regles.intelligenceMinimaleMage())
          .arg(*p.intelligence);
    if (p.classe == Classe::Specialiste) {
      en(ChampProfil::Ecole);
      if (p.ecole.trimmed().isEmpty()) return QStringLiteral("Choisissez l'école du spécialiste.");
      if (!regles.specialiteDeLEcole(p.ecole))
        return QStringLiteral("« %1 » n'est l'école d'aucun magicien spécialiste.").arg(p.ecole);
    }
    // Magicians leave here, so everything below concerns priests only.
    return std::nullopt;
  }
  if (auto r = refusCaracteristique(p.sagesse, QStringLiteral("La Sagesse"))) return r;
  if (*p.sagesse < regles.sagesseMinimalePretre())
    return QStringLiteral("Un prêtre doit avoir au moins %1 en Sagesse (ici %2).")
        .arg(regles.sagesseMinimalePretre())
        .arg(*p.sagesse);
  en(ChampProfil::Lanceur);
  // Only a plain priest is asked for a type; a specialist's is imposed by the class.
  if (p.classe == Classe::Pretre && p.lanceur.trimmed().isEmpty()) return QStringLiteral("Choisissez le type de prêtre.");
  en(ChampProfil::Divinite);
  if (p.divinite.trimmed().isEmpty()) return QStringLiteral("Choisissez la divinité du prêtre.");
  en(ChampProfil::Specialite);
  if (p.classe == Classe::PretreSpecialiste && p.specialite.trimmed().isEmpty())
    return QStringLiteral("Choisissez le prêtre spécialiste.");
  return std::nullopt;
}

// uidGarde is the profile left out of the search for a duplicate name: modifier passes its own
// uid, without which saving a profile under an unchanged name would collide with itself.
std::optional<QString> Profils::refus(const Profil& p, const QString& uidGarde) {
  if (auto r = refusDuProfil(p, regles_, &champEnFaute_)) return r;
  // refusDuProfil has left the last field it looked at, so the name must be set again before the
  // duplicate check.
  champEnFaute_ = ChampProfil::Nom;
  const QVariant autre = joueur_.valeur(
      QStringLiteral("SELECT Uid FROM Profil WHERE Nom = ?1 COLLATE FR_NOCASE AND Uid <> ?2 LIMIT 1"), {p.nom.trimmed(), uidGarde});
  if (!autre.isNull()) return QStringLiteral("Un profil porte déjà le nom « %1 ».").arg(p.nom.trimmed());
  if (p.estMage()) return std::nullopt;

  // Le prêtre : un type et une divinité tels que la liste du prêtre les offre.
  const QString type = p.classe == Classe::PretreSpecialiste ? priestlist::kPretreSpecialiste : p.lanceur;
  champEnFaute_ = ChampProfil::Lanceur;
  if (p.classe == Classe::Pretre) {
    QStringList types = priestlist::typesDePretres(sorts_);
    // The specialist type has a class of its own, so a plain priest may not carry it even though
    // the base lists it.
    types.removeAll(priestlist::kPretreSpecialiste);
    if (!types.contains(type)) return QStringLiteral("« %1 » n'est pas un type de prêtre connu.").arg(type);
  }
  champEnFaute_ = ChampProfil::Divinite;
  // The deity is looked up among those offered for this type, so a known deity is still refused
  // when it does not go with the type. Names are compared exactly.
  const auto offertes = priestlist::divinitesOffertes(sorts_, type);
  const bool offerte = std::any_of(offertes.begin(), offertes.end(),
                                   [&](const priestlist::DiviniteListe& d) { return d.nom == p.divinite; });
  if (!offerte) return QStringLiteral("La divinité « %1 » n'accepte pas le type « %2 ».").arg(p.divinite, type);
  champEnFaute_ = ChampProfil::Specialite;
  // The two-argument arg() replaces both markers in one pass, so a "%1" inside a name would not be
  // taken for a marker.
  if (p.classe == Classe::PretreSpecialiste && !priestlist::specialistesDe(sorts_, p.divinite).contains(p.specialite))
    return QStringLiteral("« %1 » n'est pas un prêtre spécialiste de la divinité « %2 ».").arg(p.specialite, p.divinite);
  return std::nullopt;
}

QList<Profil> Profils::liste() {
  data::Enregistrements jeu = joueur_.requete(QStringLiteral("SELECT * FROM Profil"));
  QList<Profil> profils;
  for (jeu.premier(); !jeu.fin(); jeu.suivant()) profils << profilDuJeu(jeu);
  // The sort is done in memory with the French comparison, the query having no ORDER BY. Being
  // stable, it keeps names that compare equal in the order the base returned them.
  std::stable_sort(profils.begin(), profils.end(),
                   [](const Profil& a, const Profil& b) { return data::avantFrancais(a.nom, b.nom); });
  return profils;
}

std::optional<Profil> Profils::profil(const QString& uid) {
  data::Enregistrements jeu = joueur_.requete(QStringLiteral("SELECT * FROM Profil WHERE Uid = ?1"), {uid});
  if (jeu.vide()) return std::nullopt;
  jeu.premier();
  return profilDuJeu(jeu);
}

// The caller's profile is replaced only once the transaction has returned: after a refusal or an
// exception it is unchanged, without a uid. On success it receives both the uid and the trimmed
// name.
std::optional<QString> Profils::ajouter(Profil& profil) {
  Profil range = profil;
  range.nom = profil.nom.trimmed();
  if (auto r = refus(range, QString())) return r;
  joueur_.transaction([&] {
    data::Identites identites(joueur_);
    // The uid is obtained inside the same transaction as the INSERT, so that identity and row are
    // written together.
    range.uid = identites.uid(data::GenreFiche::Profil, range.nom);
    joueur_.executer(QStringLiteral("INSERT INTO Profil (Uid, Nom, Classe, Ecole, Lanceur, Divinite, Specialite, Niveau, "
                                    "Intelligence, Sagesse, Notes) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)"),
                     valeursRangees(range));
  });
  profil = range;
  return std::nullopt;
}

// The stored profile is read first, both to refuse a uid that is gone and to know the former name.
// Missed spells go by comparison with the new level, not with the old one: saving at level 4
// deletes those noted at level 3 and keeps those noted at 4, while going down to level 2 keeps
// both.
std::optional<QString> Profils::modifier(const Profil& profil) {
  const std::optional<Profil> avant = this->profil(profil.uid);
  if (!avant) return QStringLiteral("Ce profil n'existe plus.");
  Profil range = profil;
  range.nom = profil.nom.trimmed();
  if (auto r = refus(range, range.uid)) return r;
  joueur_.transaction([&] {
    joueur_.executer(QStringLiteral("UPDATE Profil SET Nom = ?2, Classe = ?3, Ecole = ?4, Lanceur = ?5, Divinite = ?6, "
                                    "Specialite = ?7, Niveau = ?8, Intelligence = ?9, Sagesse = ?10, Notes = ?11 "
                                    "WHERE Uid = ?1"),
                     valeursRangees(range));
    // Needs the name from before the UPDATE, which is why avant is read at the start and not here.
    data::Identites(joueur_).renommer(data::GenreFiche::Profil, avant->nom, range.nom);
    // Un sort manqué peut être retenté dès que le lanceur a gagné un niveau.
    joueur_.executer(QStringLiteral("DELETE FROM SortManque WHERE Profil = ?1 AND NiveauLanceur < ?2"),
                     {range.uid, range.niveau});
  });
  return std::nullopt;
}

// An unknown uid is ignored without error. The profile is read before the deletions because its
// name is needed to drop its identity afterwards.
void Profils::supprimer(const QString& uid) {
  const std::optional<Profil> avant = profil(uid);
  if (!avant) return;
  joueur_.transaction([&] {
    // The order matters for the first two: the spells of the sets are found through Ensemble, so
    // emptying Ensemble first would leave them orphaned. The profile itself goes last. Each
    // statement takes the uid as its single parameter; a new table tied to a profile needs its
    // line here.
    for (const char* sql : {"DELETE FROM EnsembleSort WHERE Ensemble IN (SELECT Uid FROM Ensemble WHERE Profil = ?1)",
                            "DELETE FROM Ensemble WHERE Profil = ?1", "DELETE FROM EnsembleCourant WHERE Profil = ?1",
                            "DELETE FROM Jour WHERE Profil = ?1",
                            "DELETE FROM SortManque WHERE Profil = ?1", "DELETE FROM LivreEnCours WHERE Profil = ?1",
                            "DELETE FROM ProprietaireLivre WHERE Profil = ?1", "DELETE FROM Profil WHERE Uid = ?1"})
      joueur_.executer(QString::fromUtf8(sql), {uid});
    data::Identites(joueur_).oublier(data::GenreFiche::Profil, avant->nom);
  });
}

}  // namespace quelvane::profils
