/*
 * Turns the campaign settings into key and value texts and back, and stores them in the
 * RegleCampagne table. Reading starts from the defaults of ReglesCampagne and replaces only what
 * has a usable value, so it does not fail on a missing key. valeursDesRegles is the reference for
 * the keys: both writing and clesDesRegles go through it, and a new setting must be added there
 * and in reglesDesValeurs.
 */
#include "profils/logique/ReglesCampagne.h"

#include "data/Enregistrements.h"

#include <QHash>

namespace quelvane::profils {

namespace {

const QString kJet = QStringLiteral("JetApprentissage");
const QString kCoutCompte = QStringLiteral("CoutCopie");
const QString kOr = QStringLiteral("CoutCopieOrParNiveau");
const QString kJours = QStringLiteral("CoutCopieJoursParNiveau");
const QString kAcces = QStringLiteral("AccesMineur");

// An empty text is not a number either, so a key absent from the table ends up here as "no value"
// and the default stays. Zero is accepted.
std::optional<int> entierPositif(const QString& texte) {
  bool ok = false;
  const int valeur = texte.toInt(&ok);
  if (!ok || valeur < 0) return std::nullopt;
  return valeur;
}

}  // namespace

ReglesCampagne reglesDesValeurs(const QHash<QString, QString>& rangees) {
  ReglesCampagne r;
  // The two switches are tested in opposite ways so that an unreadable value gives the default:
  // only "1" turns the roll on, only "0" turns the cost off.
  if (rangees.contains(kJet)) r.jetApprentissage = rangees.value(kJet) == u"1";
  if (rangees.contains(kCoutCompte)) r.coutCopie.compte = rangees.value(kCoutCompte) != u"0";
  r.coutCopie.orParNiveau = entierPositif(rangees.value(kOr)).value_or(r.coutCopie.orParNiveau);
  r.coutCopie.joursParNiveau = entierPositif(rangees.value(kJours)).value_or(r.coutCopie.joursParNiveau);
  r.accesMineur = accesMineurDeCle(rangees.value(kAcces)).value_or(r.accesMineur);
  return r;
}

ReglesCampagne lireReglesCampagne(data::Base& joueur) {
  QHash<QString, QString> rangees;
  joueur.parcourir(QStringLiteral("SELECT Cle, Valeur FROM RegleCampagne"), {},
                   [&](const QVariantList& v) { rangees.insert(v.at(0).toString(), v.at(1).toString()); });
  return reglesDesValeurs(rangees);
}

QList<std::pair<QString, QString>> valeursDesRegles(const ReglesCampagne& r) {
  return {{kJet, r.jetApprentissage ? QStringLiteral("1") : QStringLiteral("0")},
          {kCoutCompte, r.coutCopie.compte ? QStringLiteral("1") : QStringLiteral("0")},
          {kOr, QString::number(r.coutCopie.orParNiveau)},
          {kJours, QString::number(r.coutCopie.joursParNiveau)},
          {kAcces, cleAccesMineur(r.accesMineur)}};
}

// Built once from default settings; only the keys are kept, in the order of valeursDesRegles.
const QStringList& clesDesRegles() {
  static const QStringList cles = [] {
    QStringList c;
    for (const auto& [cle, valeur] : valeursDesRegles({})) c << cle;
    return c;
  }();
  return cles;
}

// Every key is written, even one still at its default, so the stored value prevails from then on
// if the default changes. The upsert relies on Cle being unique in the table.
void ecrireReglesCampagne(data::Base& joueur, const ReglesCampagne& r) {
  const QList<std::pair<QString, QString>> valeurs = valeursDesRegles(r);
  joueur.transaction([&] {
    for (const auto& [cle, valeur] : valeurs)
      joueur.executer(QStringLiteral("INSERT INTO RegleCampagne (Cle, Valeur) VALUES (?1, ?2) "
                                     "ON CONFLICT(Cle) DO UPDATE SET Valeur = excluded.Valeur"),
                      {cle, valeur});
  });
}

// An empty result means no limit, not level 0.
std::optional<int> niveauMaxMineur(AccesMineur acces) {
  if (acces == AccesMineur::Niveaux1a3) return 3;
  return std::nullopt;
}

QString texteAccesMineur(AccesMineur acces) {
  return acces == AccesMineur::Niveaux1a3 ? QStringLiteral("Accès mineur : sorts des niveaux 1 à 3")
                                          : QStringLiteral("Accès mineur : sorts de tous les niveaux");
}

QString cleAccesMineur(AccesMineur acces) {
  return acces == AccesMineur::Niveaux1a3 ? QStringLiteral("1-3") : QStringLiteral("tous");
}

std::optional<AccesMineur> accesMineurDeCle(const QString& cle) {
  if (cle == u"1-3") return AccesMineur::Niveaux1a3;
  if (cle == u"tous") return AccesMineur::TousNiveaux;
  return std::nullopt;
}

// The cost grows in proportion to the level: with 100 coins and 1 day per level, a level 3 spell
// costs 300 coins and 3 days. A disabled cost or a level below 1 gives zero for both.
PrixCopie prixCopie(const CoutCopie& regle, int niveauDuSort) {
  if (!regle.compte || niveauDuSort < 1) return {};
  return {regle.orParNiveau * niveauDuSort, regle.joursParNiveau * niveauDuSort};
}

}  // namespace quelvane::profils
