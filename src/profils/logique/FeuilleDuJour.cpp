/*
 * Turns the day's prepared spells into two printable forms: a report with one row per prepared
 * entry, and a deck with one card per distinct spell. Both start from the same catalogue lookup,
 * whose results are keyed by spell name and level. The report then passes through a temporary
 * table in an in-memory database, while the cards are filled straight from the details. Database
 * errors met while filling the report's table come out as report errors; for the cards they go
 * through unchanged.
 */
#include "profils/logique/FeuilleDuJour.h"

#include <QHash>
#include <QSet>

#include <memory>

namespace quelvane::profils {

namespace {

// Ce que la feuille et les cartes montrent d'un sort, lu dans le catalogue.
struct Details {
  QString portee, duree, zone, ti, jp, elts, compo, revers, ref, categories;
};

// The control character keeps name and level from running together, and the folding makes entries
// that differ only in case share one key: "Zed" at level 3 gives "zed", U+001F, "3".
QString cle(const QString& nom, int niveau) { return nom.toCaseFolded() + u'\x1f' + QString::number(niveau); }

// Les détails des sorts préparés, lus une fois par sort : le même nom au même niveau, sans casse.
QHash<QString, Details> detailsDes(data::Base& sorts, bool pretre, const QList<Prepare>& prepares) {
  QHash<QString, Details> details;
  // Both queries return ten columns in the same order, so one reader serves both. The last one
  // differs, sphere for a priest and school for a mage, and ends up in `categories`.
  const QString sql = pretre ? QStringLiteral("SELECT \"Portée\", \"Durée\", Zeffet, TI, JP, Elts, Compo, \"Révers\", "
                                              "\"Réf\", \"Sphère\" FROM \"Prêtre\" WHERE Sort = ?1 COLLATE FR_NOCASE "
                                              "AND Niveau = ?2 LIMIT 1")
                             : QStringLiteral("SELECT \"Portée\", \"Durée\", Zeffet, TI, JP, Elts, Compo, \"Révers\", "
                                              "\"Réf\", Ecole FROM Magicien WHERE Sort = ?1 COLLATE FR_NOCASE "
                                              "AND Niveau = ?2 LIMIT 1");
  sorts.lectures([&] {
    for (const Prepare& p : prepares) {
      const QString c = cle(p.sort, p.niveau);
      if (details.contains(c)) continue;
      // Stays blank when the catalogue has no matching row. It is stored all the same, so a
      // missing spell is not searched for again.
      Details d;
      sorts.parcourir(sql, {p.sort, p.niveau}, [&](const QVariantList& v) {
        d = Details{v.at(0).toString(), v.at(1).toString(), v.at(2).toString(), v.at(3).toString(),
                    v.at(4).toString(), v.at(5).toString(), v.at(6).toString(), v.at(7).toString(),
                    v.at(8).toString(), v.at(9).toString()};
      });
      details.insert(c, d);
    }
  });
  return details;
}

}  // namespace

QString titreDuJour(const QString& profil, const QString& ensemble) {
  QString titre = QStringLiteral("Sorts du jour – ") + profil;
  if (!ensemble.trimmed().isEmpty()) titre += QStringLiteral(" – ") + ensemble.trimmed();
  return titre;
}

data::rapport::Rapport feuilleDuJour(const QString& cheminModele, data::Base& sorts, bool pretre,
                                     const QList<Prepare>& prepares, const QString& titre) {
  // Read outside the try block, so an error raised here reaches the caller as it is, without the
  // message added below.
  data::rapport::Modele modele = data::rapport::Modele::lire(cheminModele);
  modele.titre = titre;
  // Une base en mémoire, le temps de lire la feuille : rien n'est écrit sur le disque.
  std::unique_ptr<data::Base> base;
  try {
    const QHash<QString, Details> details = detailsDes(sorts, pretre, prepares);
    base = data::Base::ouvrir(QStringLiteral(":memory:"));
    base->executer(QStringLiteral(
        "CREATE TABLE TempJour (Ordre INTEGER, Niveau INTEGER, Sort TEXT, Origine TEXT, \"Portée\" TEXT, "
        "\"Durée\" TEXT, Zeffet TEXT, TI TEXT, JP TEXT, Elts TEXT, Compo TEXT, Etat TEXT, Coche TEXT)"));
    base->transaction([&] {
      int ordre = 0;
      for (const Prepare& p : prepares) {
        const Details d = details.value(cle(p.sort, p.niveau));
        // La case est déjà cochée pour un sort lancé ; un sort qui n'est plus disponible le dit.
        const QString etat = !p.disponible ? p.raison : p.lance ? QStringLiteral("Lancé") : QString();
        // Rows are numbered from 1 in the order of the list. The origin stored with the day wins
        // over the catalogue's, which only fills in when the former is empty. A cast spell that is
        // no longer available shows its reason as state but keeps its ticked box.
        base->executer(QStringLiteral("INSERT INTO TempJour VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)"),
                       {++ordre, p.niveau, p.sort, p.origine.isEmpty() ? d.categories : p.origine, d.portee, d.duree,
                        d.zone, d.ti, d.jp, d.elts, d.compo, etat,
                        p.lance ? QStringLiteral("[X]") : QStringLiteral("[   ]")});
      }
    });
  } catch (const data::ErreurBase& e) {
    throw data::rapport::ErreurRapport(QStringLiteral("Les sorts du jour n'ont pas pu être préparés pour l'impression : ") +
                                       e.texte() + u'.');
  }
  // Reached only once the table is filled, since the catch block always throws; `base` is
  // therefore set here.
  return data::rapport::Rapport::depuis(std::move(modele), *base, QStringLiteral("sorts du jour"));
}

data::cartes::JeuCartes cartesDuJour(data::Base& sorts, bool pretre, const QList<Prepare>& prepares,
                                     const QString& titre, const data::cartes::NotesParSort& notes) {
  data::cartes::JeuCartes jeu;
  jeu.titre = titre;
  const QHash<QString, Details> details = detailsDes(sorts, pretre, prepares);
  QSet<QString> faites;
  const auto genre = pretre ? data::cartes::SortCarte::Genre::Pretre : data::cartes::SortCarte::Genre::Mage;
  for (const Prepare& p : prepares) {
    const QString c = cle(p.sort, p.niveau);
    // The first occurrence decides the card's place and its origin: a spell prepared three times
    // gives one card, where it first appears.
    if (faites.contains(c)) continue;
    faites.insert(c);
    const Details d = details.value(c);
    data::cartes::SortCarte carte;
    carte.genre = genre;
    carte.nom = p.sort;
    carte.niveau = QString::number(p.niveau);
    carte.categories = p.origine.isEmpty() ? d.categories : p.origine;
    carte.portee = d.portee;
    carte.duree = d.duree;
    carte.zone = d.zone;
    carte.ti = d.ti;
    carte.jp = d.jp;
    carte.elts = d.elts;
    carte.compo = d.compo;
    carte.revers = d.revers;
    carte.ref = d.ref;
    // The notes come from the caller's collection, not from the catalogue, and are looked up by
    // kind, name and level.
    carte.notes = notes.notes(genre, p.sort, p.niveau);
    jeu.sorts.push_back(carte);
  }
  return jeu;
}

}  // namespace quelvane::profils
