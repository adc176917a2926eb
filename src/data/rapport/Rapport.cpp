/*
 * Turns a report template and a database file into printable pages or HTML. depuis() checks the
 * template's table and field names, copies the needed values into lignes_ and sorts them, so the
 * finished report no longer needs the database. elements() then flattens title, groups, records
 * and totals into one ordered list that both html() and the page layout consume, which keeps the
 * two outputs alike in content. For paper, mettreEnPage() measures those elements with Dessin and
 * cuts the body into page slices, and imprimer() paints each slice with the same Dessin code, so
 * measured and painted heights agree.
 */
#include "data/rapport/Rapport.h"

#include "data/Base.h"
#include "data/Francais.h"
#include "data/Nombre.h"
#include "data/Valeur.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSet>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quelvane::data::rapport {

namespace {

QString guillemets(const QString& texte) { return QStringLiteral("« ") + texte + QStringLiteral(" »"); }


// The locale is fixed to French of France, so the printed date does not change with the settings
// of the machine. It is built on the first call and shared afterwards.
const QLocale& francais() {
  static const QLocale locale(QLocale::French, QLocale::France);
  return locale;
}

// Un nombre, qu'il soit stocké comme tel ou écrit en texte ("3", "2,5") ; rien pour un autre texte.
std::optional<double> nombre(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
      return v.toDouble();
    case QMetaType::QString: {
      QString t = v.toString().trimmed();
      t.replace(u',', u'.');
      bool ok = false;
      const double d = t.toDouble(&ok);
      if (ok && std::isfinite(d)) return d;
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}


// Null gives the same empty text as an empty string, so the two are sorted together by comparer()
// and both leave out a detail line or an isolated value. Numbers go through texteNombre() even
// when stored as integers, which gives one notation across the report.
QString texteValeur(const QVariant& v) {
  if (v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
      return texteNombre(v.toDouble());
    default:
      return texteDeValeur(v);  // texte, ou blob montré comme à l'écran
  }
}

// Ordre du rapport : vides d'abord, puis nombres par valeur, puis textes dans l'ordre français.
int comparer(const QVariant& a, const QVariant& b) {
  // Three classes, empty, number, text, are settled before values are compared within a class;
  // this keeps the order consistent, as std::stable_sort requires. Numeric texts count as numbers:
  // "9" comes before "10", and 3 equals "3,0". The result 0 also decides in elements() whether two
  // rows belong to the same group.
  const QString ta = texteValeur(a), tb = texteValeur(b);
  if (ta.isEmpty() || tb.isEmpty()) return ta.isEmpty() ? (tb.isEmpty() ? 0 : -1) : 1;
  const auto na = nombre(a), nb = nombre(b);
  if (na && nb) return *na < *nb ? -1 : (*na > *nb ? 1 : 0);
  if (na || nb) return na ? -1 : 1;
  return comparerFrancais(ta, tb);
}

// Texte échappé pour le HTML, qui s'imprime tel qu'il est tapé : retours à la ligne et espaces
// répétés compris.
QString echapper(const QString& texte) {
  QString t;
  t.reserve(texte.size() + 16);
  // Holds the previous source character, not what was written for it. A default QChar is null,
  // which marks the start of the text: a leading space must become &nbsp; or HTML would drop it.
  // In "a  b" the first space stays plain and only the second becomes &nbsp;, so a line can still
  // wrap there.
  QChar precedent;
  for (qsizetype i = 0; i < texte.size(); ++i) {
    const QChar c = texte[i];
    if (c == u'\r') {
      // In a CR LF pair the CR is skipped and the LF writes the break, so the pair gives one <br/>
      // and not two. A lone CR still gives its own.
      if (i + 1 < texte.size() && texte[i + 1] == u'\n') continue;
      t += QStringLiteral("<br/>");
    } else if (c == u'\n') {
      t += QStringLiteral("<br/>");
    } else if (c == u' ' &&
               (precedent == u' ' || precedent.isNull() || precedent == u'\n' || precedent == u'\r')) {
      t += QStringLiteral("&nbsp;");
    } else if (c == u'\t') {
      t += QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
    } else if (c == u'<') {
      t += QStringLiteral("&lt;");
    } else if (c == u'>') {
      t += QStringLiteral("&gt;");
    } else if (c == u'&') {
      t += QStringLiteral("&amp;");
    } else if (c == u'"') {
      t += QStringLiteral("&quot;");
    } else {
      t += c;
    }
    precedent = c;
  }
  return t;
}

// The variable's name is ignored: every variable in the label takes the same value. The label is
// filled before it is escaped, so markup characters in the value and in the label's own text are
// both neutralised, and once only.
QString htmlLibelle(const Libelle& libelle, const QString& valeur) {
  return echapper(libelle.remplir([&](const QString&) { return valeur; }));
}

QString alignementHtml(Alignement a) {
  switch (a) {
    case Alignement::Gauche:
      return QStringLiteral("left");
    case Alignement::Centre:
      return QStringLiteral("center");
    case Alignement::Droite:
      return QStringLiteral("right");
  }
  return QStringLiteral("left");
}

// If the named family is not installed, the style hint steers Qt towards another sans-serif face.
// Dessin derives its bold, italic and group fonts from this one, so a change here alters row
// heights and page breaks.
QFont policeCorps() {
  QFont police(QStringLiteral("Liberation Sans"));
  police.setStyleHint(QFont::SansSerif);
  police.setPointSizeF(9);
  return police;
}

QFont policeBandeau() {
  QFont police = policeCorps();
  police.setPointSizeF(8);
  return police;
}

}  // namespace

Rapport::Rapport(Rapport&&) noexcept = default;
Rapport& Rapport::operator=(Rapport&&) noexcept = default;
Rapport::~Rapport() = default;

// The template is read first, so a mistake in it is reported before any trouble with the data
// file. The database is opened for reading only and closed when this method returns, which is
// possible because depuis() copies every value it needs into the report.
Rapport Rapport::preparer(const QString& cheminModele, const QString& cheminDonnees) {
  Modele modele = Modele::lire(cheminModele);
  const QString nom = QFileInfo(cheminDonnees).fileName();
  std::unique_ptr<Base> base;
  try {
    // Thrown inside the try on purpose: a missing file takes the same path as a failed opening and
    // reaches the user as an ErreurRapport with the same wording.
    if (!QFileInfo::exists(cheminDonnees)) throw ErreurBase(QStringLiteral("fichier introuvable"));
    base = Base::ouvrir(cheminDonnees, Base::Acces::Lecture);
  } catch (const ErreurBase& e) {
    throw ErreurRapport(QStringLiteral("Le fichier de données ") +
                        guillemets(QDir::toNativeSeparators(cheminDonnees)) +
                        QStringLiteral(" ne peut pas être ouvert pour l'impression : ") + e.texte() + u'.');
  }
  return depuis(std::move(modele), *base, nom);
}

// Works in a fixed order: check the names, read the rows, sort them, then move the template into
// the report. Field names must pass exiger() before the query is built, because index_ and the
// SELECT list are both made from what it collects. Database errors are turned into ErreurRapport
// here, so callers handle a single kind of exception.
Rapport Rapport::depuis(Modele modele, Base& base, const QString& nomDonnees) {
  Rapport r;
  r.date_ = QDate::currentDate();
  try {
    // Views are accepted as well as tables. The name is bound as a parameter, and the comparison
    // is exact, letter case included, although SQLite itself ignores case in identifiers.
    auto tableExiste = [&](const QString& table) {
      return base.valeur(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'view') "
                                        "AND name = ?1"),
                         {table})
                 .toInt() > 0;
    };
    auto champsDe = [&](const QString& table) {
      QSet<QString> champs;
      for (Enregistrements jeu = base.requete(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {table});
           !jeu.fin(); jeu.suivant())
        champs.insert(jeu.texte(QStringLiteral("name")));
      return champs;
    };
    auto absente = [&](int ligne, const QString& table) {
      return ErreurRapport(modele.situer(ligne) + QStringLiteral("la table ") + guillemets(table) +
                           QStringLiteral(" n'existe pas dans ") + guillemets(nomDonnees) + u'.');
    };

    if (!tableExiste(modele.table)) throw absente(modele.ligneTable, modele.table);
    const QSet<QString> champs = champsDe(modele.table);
    // The distinct fields the report uses, in order of first use. Columns nom and prix with a
    // group on nom give [nom, prix]: each field is read once however many parts of the template
    // mention it.
    QStringList lus;
    // Both checks a field and registers it for reading. Any new part of the template that names a
    // field of the main table must go through here, otherwise the field is not selected and index_
    // has no entry for it.
    auto exiger = [&](const QString& champ, int ligne) {
      if (!champs.contains(champ))
        throw ErreurRapport(modele.situer(ligne) + QStringLiteral("le champ ") + guillemets(champ) +
                            QStringLiteral(" n'existe pas dans la table ") + guillemets(modele.table) +
                            QStringLiteral(" de ") + guillemets(nomDonnees) + u'.');
      if (!lus.contains(champ)) lus << champ;
    };
    for (const Colonne& c : modele.colonnes) exiger(c.champ, c.ligne);
    for (const Detail& d : modele.details) exiger(d.champ, d.ligne);
    if (modele.groupe) exiger(modele.groupe->champ, modele.groupe->ligne);
    for (const Cle& k : modele.ordre) exiger(k.champ, k.ligne);
    // A count has no field, so it is left out; its empty name would be refused as an unknown
    // field.
    for (const Cumul& c : modele.cumuls)
      if (c.genre != Cumul::Genre::Compte) exiger(c.champ, c.ligne);

    // Exactly one text is added per isolated value, even an empty one, because elements() pairs
    // valeursIsolees_ with modele.valeurs by position.
    for (const ValeurIsolee& v : modele.valeurs) {
      if (!tableExiste(v.table)) throw absente(v.ligne, v.table);
      if (!champsDe(v.table).contains(v.champ))
        throw ErreurRapport(modele.situer(v.ligne) + QStringLiteral("le champ ") + guillemets(v.champ) +
                            QStringLiteral(" n'existe pas dans la table ") + guillemets(v.table) +
                            QStringLiteral(" de ") + guillemets(nomDonnees) + u'.');
      // There is no ORDER BY, so the value comes from whichever row SQLite visits first.
      // Identifiers cannot be bound as parameters, which is why the names are checked above and
      // then quoted by Base::identifiant().
      r.valeursIsolees_ << texteValeur(base.valeur(QStringLiteral("SELECT ") + Base::identifiant(v.champ) +
                                                   QStringLiteral(" FROM ") + Base::identifiant(v.table) +
                                                   QStringLiteral(" LIMIT 1")));
    }

    // Les noms viennent du modèle et ont été vérifiés ci-dessus ; ils sont cités comme identifiants.
    QStringList cites;
    // index_ gives the position of a field inside each stored row. It holds only as long as the
    // rows are filled in the order of lus, as the reading loop below does.
    for (int i = 0; i < lus.size(); ++i) {
      cites << Base::identifiant(lus[i]);
      r.index_.insert(lus[i], i);
    }
    // The query does not sort. The order is applied in memory with comparer(), since an SQL ORDER
    // BY would not place numbers written as text by value or follow the same French collation.
    Enregistrements jeu = base.requete(QStringLiteral("SELECT ") + cites.join(QStringLiteral(", ")) +
                           QStringLiteral(" FROM ") + Base::identifiant(modele.table));
    r.lignes_.reserve(static_cast<std::size_t>(jeu.nombre()));
    for (; !jeu.fin(); jeu.suivant()) {
      QVariantList ligne;
      ligne.reserve(lus.size());
      for (const QString& champ : lus) ligne << jeu.champ(champ);
      r.lignes_.push_back(std::move(ligne));
    }
  } catch (const ErreurBase& e) {
    throw ErreurRapport(QStringLiteral("Le fichier de données ") + guillemets(nomDonnees) +
                        QStringLiteral(" ne peut pas être lu pour l'impression : ") + e.texte() + u'.');
  }

  // Le groupe est toujours la première clé : ses lignes se suivent.
  QList<Cle> cles = modele.ordre;
  // If the sort keys already name the group field, that key is moved to the front and keeps its
  // direction; otherwise an ascending one is added. With the order date, then region descending,
  // and a group on region, the keys become region descending, then date.
  if (modele.groupe) {
    const auto deja =
        std::find_if(cles.begin(), cles.end(), [&](const Cle& k) { return k.champ == modele.groupe->champ; });
    Cle cle{modele.groupe->champ, false, modele.groupe->ligne};
    if (deja != cles.end()) {
      // The key is copied before the erase, which invalidates the iterator.
      cle = *deja;
      cles.erase(deja);
    }
    cles.prepend(cle);
  }
  QList<QPair<int, bool>> tri;
  // Field names are resolved to positions once, so the comparison does not look them up again for
  // each pair of rows.
  for (const Cle& k : cles) tri.append({r.index_.value(k.champ), k.decroissant});
  // Rows equal on all keys keep the order in which they were read, which is why the sort is
  // stable. A descending key reverses the whole order of comparer(), so empty values then come
  // last. Equality must yield false in both directions, as a strict ordering demands.
  std::stable_sort(r.lignes_.begin(), r.lignes_.end(), [&](const QVariantList& a, const QVariantList& b) {
    for (const auto& [i, decroissant] : tri) {
      const int c = comparer(a[i], b[i]);
      if (c != 0) return decroissant ? c > 0 : c < 0;
    }
    return false;
  });
  // Moved only now: the lambdas and the sort keys above still read the template.
  r.modele_ = std::move(modele);
  return r;
}

// The field must have been registered by exiger() in depuis(): index_.value() returns 0 for an
// unknown name and would silently show the first field. The row number must be below
// lignes_.size().
QString Rapport::texte(std::size_t ligne, const QString& champ) const {
  return texteValeur(lignes_[ligne][index_.value(champ)]);
}

// Widths are relative shares: 10, 20 and 10 add up to 40 and give 25.00, 50.00 and 25.00 percent.
// Alignment and title go into a single arg() call, so a title that contains something like "%3" is
// not taken for a placeholder.
QString Rapport::htmlTitresColonnes() const {
  int total = 0;
  for (const Colonne& c : modele_.colonnes) total += c.largeur;
  QString h =
      QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" bgcolor=\"#d0d0d0\"><tr>");
  for (const Colonne& c : modele_.colonnes)
    h += QStringLiteral("<th width=\"%1%\" align=\"%2\">%3</th>")
             .arg(100.0 * c.largeur / total, 0, 'f', 2)
             .arg(alignementHtml(c.alignement), echapper(c.titre));
  return h + QStringLiteral("</tr></table>");
}

// Un élément du corps, d'un seul tenant sur sa page (sauf s'il est plus haut qu'une page).
struct Rapport::Element {
  enum class Genre { Titre, Valeur, TitresColonnes, Vide, Groupe, Enregistrement, SousTotal, Total };
  Genre genre;
  QString texte;          // texte montré (titre, valeur, groupe, cumul), sans échappement
  std::size_t ligne = 0;  // l'enregistrement
  bool fonce = false;     // enregistrement sur fond gris (un sur deux dans son groupe)
  bool premier = false;   // premier total : plus d'espace au-dessus
  // Titre de groupe (et ce qui précède les enregistrements) : jamais seul en bas de page ; total :
  // jamais seul en haut.
  bool avecLaSuite() const { return genre == Genre::Titre || genre == Genre::Valeur || genre == Genre::Groupe; }
  bool avecLePrecedent() const { return genre == Genre::SousTotal || genre == Genre::Total; }
};

// Decides what the report shows and in which order, for the screen and for paper alike. An empty
// table has no groups or subtotals, but its totals are still produced, with a sum of 0 and a count
// of 0. Groups are found by comparing neighbouring rows, so this relies on depuis() having sorted
// on the group field first.
std::vector<Rapport::Element> Rapport::elements() const {
  using Genre = Element::Genre;
  std::vector<Element> e;
  e.reserve(lignes_.size() + 16);
  e.push_back({Genre::Titre, modele_.titre});
  for (const QString& precision : precisions_) e.push_back({Genre::Valeur, precision});
  for (int i = 0; i < modele_.valeurs.size(); ++i)
    if (!valeursIsolees_[i].isEmpty())
      e.push_back({Genre::Valeur, modele_.valeurs[i].libelle.remplir([&](const QString&) { return valeursIsolees_[i]; })});
  e.push_back({Genre::TitresColonnes, {}});
  if (lignes_.empty() && !modele_.vide.isEmpty()) e.push_back({Genre::Vide, modele_.vide});

  // Sums the rows from debut up to but not including fin. Values that are not numbers are passed
  // over without an error: 3, "2,5" and "n/a" add up to 5.5.
  auto somme = [&](const QString& champ, std::size_t debut, std::size_t fin) {
    double s = 0;
    for (std::size_t i = debut; i < fin; ++i)
      if (const auto n = nombre(lignes_[i][index_.value(champ)])) s += *n;
    return texteNombre(s);
  };
  // -1 means no group, which switches off both boundary tests in the loop below.
  const int indexGroupe = modele_.groupe ? index_.value(modele_.groupe->champ) : -1;
  std::size_t debutGroupe = 0;
  int rang = 0;
  for (std::size_t i = 0; i < lignes_.size(); ++i) {
    // The boundary uses comparer() and not the displayed text, to agree with the sort: 3 and "3,0"
    // stay in one group, whose heading shows the value of its first row.
    const bool nouveauGroupe =
        indexGroupe >= 0 && (i == 0 || comparer(lignes_[i][indexGroupe], lignes_[i - 1][indexGroupe]) != 0);
    if (nouveauGroupe) {
      rang = 0;
      debutGroupe = i;
      const QString valeur = texteValeur(lignes_[i][indexGroupe]);
      e.push_back({Genre::Groupe, modele_.groupe->entete.remplir([&](const QString&) { return valeur; })});
    }
    Element enregistrement{Genre::Enregistrement, {}, i};
    // The first record of a group is plain, the second grey, the third plain again. rang restarts
    // at 0 with each group, so the shading does not depend on the size of the group before.
    enregistrement.fonce = rang++ % 2 == 1;
    e.push_back(enregistrement);
    const bool finGroupe =
        indexGroupe >= 0 &&
        (i + 1 == lignes_.size() || comparer(lignes_[i][indexGroupe], lignes_[i + 1][indexGroupe]) != 0);
    if (finGroupe)
      for (const Cumul& c : modele_.cumuls)
        if (c.genre == Cumul::Genre::SousTotal) {
          // The end is exclusive, hence i + 1 to include the current row, the last of its group.
          const QString valeur = somme(c.champ, debutGroupe, i + 1);
          e.push_back({Genre::SousTotal, c.libelle.remplir([&](const QString&) { return valeur; })});
        }
  }
  // Only the first total gets the wide gap above it; the following ones sit close together.
  // Subtotals are skipped in this loop because they were already added at the end of each group.
  bool premier = true;
  for (const Cumul& c : modele_.cumuls) {
    if (c.genre == Cumul::Genre::SousTotal) continue;
    const QString valeur =
        c.genre == Cumul::Genre::Compte ? QString::number(lignes_.size()) : somme(c.champ, 0, lignes_.size());
    Element total{Genre::Total, c.libelle.remplir([&](const QString&) { return valeur; })};
    total.premier = premier;
    premier = false;
    e.push_back(total);
  }
  return e;
}

// Builds one string from elements(). The -qt-user-state property is Qt's own and sets the user
// state of the text block: 1 marks blocks that belong with what follows, 2 those that belong with
// what precedes, in line with avecLaSuite() and avecLePrecedent(). Margins, cell padding and greys
// repeat the values used in Dessin, so a change of appearance has to be made in both places.
QString Rapport::html() const {
  using Genre = Element::Genre;
  int totalLargeurs = 0;
  for (const Colonne& c : modele_.colonnes) totalLargeurs += c.largeur;
  // Début de chaque case, le même pour tous les enregistrements.
  QStringList ouvertures;
  for (const Colonne& c : modele_.colonnes)
    ouvertures << QStringLiteral("<td width=\"") +
                      QString::number(100.0 * c.largeur / totalLargeurs, 'g', 4) +
                      (c.alignement == Alignement::Gauche
                           ? QStringLiteral("%\">")
                           : QStringLiteral("%\" align=\"") + alignementHtml(c.alignement) +
                                 QStringLiteral("\">"));
  const qsizetype nbColonnes = modele_.colonnes.size();

  QString h;
  // Only a size estimate to limit reallocations; a longer report still grows the string as needed.
  h.reserve(static_cast<qsizetype>(lignes_.size()) * 900 + 2000);
  h += QStringLiteral("<html><body>");
  for (const Element& e : elements()) {
    switch (e.genre) {
      case Genre::Titre:
        h += QStringLiteral(
                 "<p align=\"center\" style=\"-qt-user-state:1; font-family:'Liberation Serif'; font-size:16pt; "
                 "font-weight:bold; margin-bottom:4px\">") +
             echapper(e.texte) + QStringLiteral("</p>");
        break;
      case Genre::Valeur:
        h += QStringLiteral("<p align=\"center\" style=\"-qt-user-state:1\">") + echapper(e.texte) +
             QStringLiteral("</p>");
        break;
      case Genre::TitresColonnes:
        h += QStringLiteral("<p style=\"-qt-user-state:1; margin-top:6px\"></p>") + htmlTitresColonnes();
        break;
      case Genre::Vide:
        h += QStringLiteral("<p style=\"margin-top:8px\"><i>") + echapper(e.texte) + QStringLiteral("</i></p>");
        break;
      case Genre::Groupe:
        h += QStringLiteral(
                 "<p style=\"-qt-user-state:1; font-size:11pt; font-weight:bold; margin-top:10px; "
                 "margin-bottom:3px\">") +
             echapper(e.texte) + QStringLiteral("</p>");
        break;
      case Genre::Enregistrement: {
        // Each record is a table of its own. Columns line up from one record to the next, and with
        // the title row, because every table spans the full width and uses the same percentages.
        h += e.fonce ? QStringLiteral(
                           "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" bgcolor=\"#ececec\"><tr>")
                     : QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\"><tr>");
        for (qsizetype c = 0; c < nbColonnes; ++c) {
          h += ouvertures[c];
          const QString valeur = echapper(texte(e.ligne, modele_.colonnes[c].champ));
          h += c == 0 ? QStringLiteral("<b>") + valeur + QStringLiteral("</b>") : valeur;
          h += QStringLiteral("</td>");
        }
        h += QStringLiteral("</tr>");
        for (const Detail& d : modele_.details) {
          const QString valeur = texte(e.ligne, d.champ);
          // A value made only of blanks counts as empty, so its label is not printed alone.
          // enregistrement() applies the same test on paper.
          if (valeur.trimmed().isEmpty()) continue;
          h += QStringLiteral("<tr><td colspan=\"") + QString::number(nbColonnes) + QStringLiteral("\"><i>") +
               htmlLibelle(d.libelle, valeur) + QStringLiteral("</i></td></tr>");
        }
        h += QStringLiteral("</table>");
        break;
      }
      case Genre::SousTotal:
        h += QStringLiteral("<p align=\"right\" style=\"-qt-user-state:2; margin-top:2px\"><i>") +
             echapper(e.texte) + QStringLiteral("</i></p>");
        break;
      case Genre::Total:
        h += QStringLiteral("<p style=\"-qt-user-state:2; font-weight:bold; margin-top:") +
             (e.premier ? QStringLiteral("12") : QStringLiteral("2")) + QStringLiteral("px\">") +
             echapper(e.texte) + QStringLiteral("</p>");
        break;
    }
  }
  return h + QStringLiteral("</body></html>");
}

// ─── Mise en page ────────────────────────────────────────────────────────────────────────────────
// Chaque élément est mis en page seul, ligne de texte par ligne de texte (QTextLayout), à la
// résolution de l'appareil : le coût reste proportionnel au nombre d'enregistrements. Les mesures en
// pixels sont celles d'un écran à 96 points par pouce, ramenées à l'appareil.

namespace {

// Le texte tel qu'il est tapé : retours à la ligne gardés, tabulation en quatre espaces.
QString texteAImprimer(const QString& texte) {
  // The common case has nothing to replace and returns the shared string without building a new
  // one. Otherwise line breaks become U+2028, the character at which QTextLayout breaks a line,
  // and CR LF counts as a single break.
  if (!texte.contains(u'\n') && !texte.contains(u'\r') && !texte.contains(u'\t')) return texte;
  QString t;
  t.reserve(texte.size() + 8);
  for (qsizetype i = 0; i < texte.size(); ++i) {
    const QChar c = texte[i];
    if (c == u'\r') {
      if (i + 1 < texte.size() && texte[i + 1] == u'\n') continue;
      t += QChar(QChar::LineSeparator);
    } else if (c == u'\n') {
      t += QChar(QChar::LineSeparator);
    } else if (c == u'\t') {
      t += QStringLiteral("    ");
    } else {
      t += c;
    }
  }
  return t;
}

}  // namespace

// Measures and paints elements with the same code: without a painter a method only returns a
// height, with one it also draws. Layout and painting must therefore use the same kind of device,
// or the positions no longer match. The report and the device are kept by reference and have to
// outlive the object.
class Rapport::Dessin {
 public:
  Dessin(const Rapport& rapport, QPagedPaintDevice& appareil) : r_(rapport), appareil_(appareil) {
    // Screen pixels are scaled to the device: at 1200 dots per inch the factor is 12.5, and px(3)
    // gives 37.5 device pixels.
    echelle_ = appareil.logicalDpiY() / 96.0;
    largeur_ = appareil.width();
    corps_ = policeCorps();
    gras_ = corps_;
    gras_.setBold(true);
    italique_ = corps_;
    italique_.setItalic(true);
    groupe_ = corps_;
    groupe_.setPointSizeF(11);
    groupe_.setBold(true);
    titre_ = QFont(QStringLiteral("Liberation Serif"));
    titre_.setStyleHint(QFont::Serif);
    titre_.setPointSizeF(16);
    titre_.setBold(true);
    int total = 0;
    for (const Colonne& c : r_.modele_.colonnes) total += c.largeur;
    // Columns are laid side by side over the full width. With 960 pixels and shares of 10, 20 and
    // 10, they start at 0, 240 and 720 and are 240, 480 and 240 wide.
    double x = 0;
    for (const Colonne& c : r_.modele_.colonnes) {
      const double w = largeur_ * c.largeur / total;
      colonnes_.push_back({x, w});
      x += w;
    }
  }

  double px(double v) const { return v * echelle_; }
  double largeur() const { return largeur_; }

  // Hauteur de l'élément ; le peint si `peintre` est donné, en haut à `y`, les lignes de texte hors de
  // [visibleHaut, visibleBas] omises.
  double element(const Element& e, QPainter* peintre = nullptr, double y = 0, double visibleHaut = 0,
                 double visibleBas = 0) const {
    using Genre = Element::Genre;
    const Fenetre f{peintre, visibleHaut, visibleBas};
    switch (e.genre) {
      case Genre::Titre:
        return paragraphe(f, y, e.texte, titre_, Qt::AlignHCenter, 0, px(4));
      case Genre::Valeur:
        return paragraphe(f, y, e.texte, corps_, Qt::AlignHCenter, px(4), 0);
      case Genre::TitresColonnes:
        // The gap of 6 is needed twice: added to y so the band is painted lower, and added to the
        // result so the next element starts below it.
        return titresColonnes(f, y + px(6)) + px(6);
      case Genre::Vide:
        return paragraphe(f, y, e.texte, italique_, Qt::AlignLeft, px(8), 0);
      case Genre::Groupe:
        return paragraphe(f, y, e.texte, groupe_, Qt::AlignLeft, px(10), px(3));
      case Genre::Enregistrement:
        return enregistrement(f, y, e);
      case Genre::SousTotal:
        return paragraphe(f, y, e.texte, italique_, Qt::AlignRight, px(2), 0);
      case Genre::Total:
        return paragraphe(f, y, e.texte, gras_, Qt::AlignLeft, e.premier ? px(12) : px(2), 0);
    }
    return 0;
  }

  // For the titles repeated at the top of later pages, and for measuring them with a null painter.
  // The window starts at y and is practically endless downwards, so no line of the titles is left
  // out.
  double titresColonnes(QPainter* peintre, double y) const { return titresColonnes(Fenetre{peintre, y, 1e12}, y); }

 private:
  // What to paint with and which vertical range is visible, in the painter's current coordinates.
  // A null painter means measuring only, and the two limits are then not used.
  struct Fenetre {
    QPainter* peintre;
    double haut, bas;
  };
  struct Case {
    double x, w;
  };

  // Met en page un texte dans une largeur ; le peint en (x, y) si la fenêtre a un peintre.
  // Un texte mis en page dans une largeur ; `hauteur` reçoit sa hauteur.
  std::unique_ptr<QTextLayout> disposer(const QString& t, const QFont& police, double w, Qt::Alignment alignement,
                                        bool pourPeindre, double& hauteur) const {
    auto mise = std::make_unique<QTextLayout>(texteAImprimer(t), police, &appareil_);
    QTextOption option(alignement);
    // Breaks between words where possible and inside a word otherwise, so a long word without
    // spaces does not run into the next column.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    mise->setTextOption(option);
    // QTextLayout normally discards most of its work at endLayout(). It is kept only when drawing
    // follows, which saves memory while a whole report is merely being measured.
    mise->setCacheEnabled(pourPeindre);
    hauteur = 0;
    mise->beginLayout();
    for (QTextLine ligne = mise->createLine(); ligne.isValid(); ligne = mise->createLine()) {
      // The width has to be set before the height is read, since it decides which text the line
      // holds. The minimum of 1 covers a column narrower than its two margins, where w would be
      // negative.
      ligne.setLineWidth(std::max(1.0, w));
      ligne.setPosition(QPointF(0, hauteur));
      hauteur += ligne.height();
    }
    mise->endLayout();
    return mise;
  }

  // The rectangle passed to draw() lets QTextLayout skip lines that lie wholly outside the window,
  // so they are not sent to the device at all.
  static void peindre(const Fenetre& f, const QTextLayout& mise, double x, double y, double w) {
    mise.draw(f.peintre, QPointF(x, y), {}, QRectF(x, f.haut, w, f.bas - f.haut));
  }

  // Met en page un texte dans une largeur ; le peint en (x, y) si la fenêtre a un peintre.
  double texte(const Fenetre& f, double x, double y, double w, const QString& t, const QFont& police,
               Qt::Alignment alignement) const {
    double h = 0;
    const auto mise = disposer(t, police, w, alignement, f.peintre != nullptr, h);
    if (f.peintre) peindre(f, *mise, x, y, w);
    return h;
  }

  // The height returned includes the space before and after, while the text itself is painted
  // below the first space. At 96 dots per inch, a group heading with text 15 high takes 10 + 15 +
  // 3 = 28.
  double paragraphe(const Fenetre& f, double y, const QString& t, const QFont& police, Qt::Alignment alignement,
                    double avant, double apres) const {
    return avant + texte(f, 0, y + avant, largeur_, t, police, alignement) + apres;
  }

  // The titles are first measured without a painter, because the grey band goes under the text and
  // its height depends on the tallest title. Only then are the band and the titles painted.
  double titresColonnes(const Fenetre& f, double y) const {
    const double marge = px(3);
    double h = 0;
    for (qsizetype c = 0; c < r_.modele_.colonnes.size(); ++c)
      h = std::max(h, texte({nullptr, 0, 0}, 0, 0, colonnes_[c].w - 2 * marge, r_.modele_.colonnes[c].titre, gras_,
                            alignementQt(r_.modele_.colonnes[c].alignement)));
    h += 2 * marge;
    if (f.peintre) {
      f.peintre->fillRect(QRectF(0, y, largeur_, h), QColor(0xd0, 0xd0, 0xd0));
      for (qsizetype c = 0; c < r_.modele_.colonnes.size(); ++c)
        texte(f, colonnes_[c].x + marge, y + marge, colonnes_[c].w - 2 * marge, r_.modele_.colonnes[c].titre, gras_,
              alignementQt(r_.modele_.colonnes[c].alignement));
    }
    return h;
  }

  double enregistrement(const Fenetre& f, double y, const Element& e) const {
    const double marge = px(3);
    const auto& colonnes = r_.modele_.colonnes;
    // This local name hides the static method peindre(), which is why the calls below are written
    // Dessin::peindre().
    const bool peindre = f.peintre != nullptr;
    // Chaque texte mis en page une fois ; la hauteur d'abord (le fond se peint sous le texte), puis le
    // texte, des mêmes mises en page.
    std::vector<std::unique_ptr<QTextLayout>> cases;
    cases.reserve(static_cast<std::size_t>(colonnes.size()));
    // The tallest cell sets the height of the row. At 96 dots per inch, cells of 15 and 30 give 30
    // + 6 = 36; one detail with text 15 high adds 21, for a total of 57, and its text starts 39
    // below the top of the record.
    double ligne = 0;
    for (qsizetype c = 0; c < colonnes.size(); ++c) {
      double h = 0;
      cases.push_back(disposer(r_.texte(e.ligne, colonnes[c].champ), c == 0 ? gras_ : corps_,
                               colonnes_[c].w - 2 * marge, alignementQt(colonnes[c].alignement), peindre, h));
      ligne = std::max(ligne, h);
    }
    ligne += 2 * marge;
    std::vector<std::pair<std::unique_ptr<QTextLayout>, double>> details;
    double total = ligne;
    for (const Detail& d : r_.modele_.details) {
      const QString valeur = r_.texte(e.ligne, d.champ);
      if (valeur.trimmed().isEmpty()) continue;
      double h = 0;
      auto mise = disposer(d.libelle.remplir([&](const QString&) { return valeur; }), italique_,
                           largeur_ - 2 * marge, Qt::AlignLeft, peindre, h);
      details.emplace_back(std::move(mise), h + 2 * marge);
      total += h + 2 * marge;
    }
    if (peindre) {
      // Covers the details as well as the cells, and must come before both or it would hide their
      // text.
      if (e.fonce) f.peintre->fillRect(QRectF(0, y, largeur_, total), QColor(0xec, 0xec, 0xec));
      for (qsizetype c = 0; c < colonnes.size(); ++c)
        Dessin::peindre(f, *cases[static_cast<std::size_t>(c)], colonnes_[c].x + marge, y + marge,
                        colonnes_[c].w - 2 * marge);
      double yd = y + ligne;
      for (const auto& [mise, h] : details) {
        Dessin::peindre(f, *mise, marge, yd + marge, largeur_ - 2 * marge);
        yd += h;
      }
    }
    return total;
  }

  static Qt::Alignment alignementQt(Alignement a) {
    switch (a) {
      case Alignement::Gauche:
        return Qt::AlignLeft;
      case Alignement::Centre:
        return Qt::AlignHCenter;
      case Alignement::Droite:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
  }

  const Rapport& r_;
  QPagedPaintDevice& appareil_;
  double echelle_ = 1;
  double largeur_ = 0;
  QFont corps_, gras_, italique_, groupe_, titre_;
  // One entry per column of the template, in the same order; the methods above index both lists
  // with the same number.
  std::vector<Case> colonnes_;
};

// Un rapport mis en page pour un appareil : ses éléments, leur place dans le corps d'un seul tenant et
// la tranche du corps sur chaque page ; la place de l'en-tête, des titres de colonnes repris et du pied
// (pixels de l'appareil).
struct Rapport::MiseEnPage {
  std::vector<Element> elements;
  // Parallel to elements. Tops are counted from the start of the whole body as if it were one
  // endless page; imprimer() shifts them into place for each page.
  std::vector<double> hauts, hauteurs;
  double largeur = 0;
  double hauteurPage = 0;
  double hauteurEntete = 0;
  double hauteurTitres = 0;
  double hauteurPied = 0;
  // Height available to the body on each page. It is kept at no less than a quarter of the page,
  // so that even when bands and titles take up nearly everything, each slice still moves forward.
  double hauteurCorps = 0;
  std::vector<std::pair<double, double>> tranches;  // haut et bas du corps sur chaque page
};

// Stacks all elements to get their positions, then cuts the stack into slices. Nothing is painted,
// so counting pages and printing share the same cuts.
Rapport::MiseEnPage Rapport::mettreEnPage(QPagedPaintDevice& appareil) const {
  MiseEnPage m;
  const Dessin dessin(*this, appareil);
  m.largeur = appareil.width();
  m.hauteurPage = appareil.height();
  // Measured on the target device, with the font that imprimer() uses for the bands. A band takes
  // two text heights, which leaves room for its rule; an empty one takes no space.
  const QFontMetricsF mesure(policeBandeau(), &appareil);
  if (!modele_.entete.vide()) m.hauteurEntete = mesure.height() * 2;
  if (!modele_.pied.vide()) m.hauteurPied = mesure.height() * 2;
  m.hauteurTitres = dessin.titresColonnes(nullptr, 0);

  // Toutes les pages du corps ont la même hauteur : sous la première, la place des titres repris
  // reste en bas de page.
  m.hauteurCorps =
      std::max(m.hauteurPage - m.hauteurEntete - m.hauteurTitres - m.hauteurPied, m.hauteurPage / 4);

  m.elements = elements();
  m.hauts.reserve(m.elements.size());
  m.hauteurs.reserve(m.elements.size());
  double y = 0;
  for (const Element& e : m.elements) {
    m.hauts.push_back(y);
    m.hauteurs.push_back(dessin.element(e));
    y += m.hauteurs.back();
  }
  const double total = y;

  // Le corps est coupé en pages entre deux éléments (jamais au milieu d'un enregistrement) : un titre
  // de groupe reste avec ce qui le suit, un total avec ce qui le précède.
  double haut = 0;
  std::size_t suivante = 0;
  // The first condition guarantees at least one page. The half pixel absorbs rounding in the
  // summed heights, which could otherwise add an almost empty last page.
  while (m.tranches.empty() || haut < total - 0.5) {
    const double limite = haut + m.hauteurCorps;
    if (total <= limite) {
      m.tranches.emplace_back(haut, total);
      break;
    }
    // The scan keeps the last permitted boundary within the page. Take a body height of 100, a
    // record from 0 to 40, a group heading to 55 and a record to 110: 40 is permitted, 55 is not
    // because it would leave the heading alone, so the cut falls at 40 and the next slice runs
    // from 40 to 110.
    double coupe = -1;
    while (suivante < m.elements.size() && m.hauts[suivante] <= limite) {
      const bool permise = suivante > 0 && !m.elements[suivante - 1].avecLaSuite() &&
                           !m.elements[suivante].avecLePrecedent();
      // A cut must lie below the current top, otherwise the slice would be empty and the loop
      // would not advance.
      if (permise && m.hauts[suivante] > haut + 0.5) coupe = m.hauts[suivante];
      ++suivante;
    }
    if (coupe < 0) coupe = limite;  // un élément plus haut qu'une page est coupé à la page
    m.tranches.emplace_back(haut, coupe);
    // The scan may have passed elements that now belong to the next page. It steps back to the
    // first one starting below the cut, so that their boundaries are considered again.
    haut = coupe;
    while (suivante > 0 && m.hauts[suivante - 1] > haut) --suivante;
  }
  return m;
}

// Performs a complete layout for this device. The result holds only for the same page size,
// margins and resolution.
int Rapport::compterPages(QPagedPaintDevice& appareil) const {
  return static_cast<int>(mettreEnPage(appareil).tranches.size());
}

// Redoes the layout for the device, then paints one slice per page. Returns false if painting
// cannot start, a page cannot be added or the end fails; on an early return the painter's
// destructor closes the painting.
bool Rapport::imprimer(QPagedPaintDevice& appareil) const {
  const MiseEnPage m = mettreEnPage(appareil);
  const Dessin dessin(*this, appareil);
  const int pages = static_cast<int>(m.tranches.size());
  QPainter peintre;
  if (!peintre.begin(&appareil)) return false;
  peintre.setPen(Qt::black);
  // date_ is set when the report is prepared, so a report printed later still carries the day its
  // data was read.
  const QString date = francais().toString(date_, QLocale::ShortFormat);

  auto peindreBandeau = [&](const Bandeau& b, double haut, double hauteur, int page, bool filetDessous) {
    if (b.vide()) return;
    auto remplir = [&](const Libelle& l) {
      // Any name other than titre, date and page yields the number of pages. That total is known
      // before the first page is painted because the layout is already complete.
      return l.remplir([&](const QString& nom) -> QString {
        if (nom == u"titre") return modele_.titre;
        if (nom == u"date") return date;
        if (nom == u"page") return QString::number(page);
        return QString::number(pages);
      });
    };
    peintre.setFont(policeBandeau());
    const QRectF zone(0, haut, m.largeur, hauteur);
    peintre.drawText(zone, Qt::AlignLeft | Qt::AlignVCenter, remplir(b.gauche));
    peintre.drawText(zone, Qt::AlignHCenter | Qt::AlignVCenter, remplir(b.centre));
    peintre.drawText(zone, Qt::AlignRight | Qt::AlignVCenter, remplir(b.droite));
    QPen filet(Qt::black);
    // 1/144 of an inch, that is half a point, whatever the resolution: about 8.3 pixels at 1200
    // dots per inch.
    filet.setWidthF(appareil.logicalDpiY() / 144.0);
    peintre.setPen(filet);
    // The rule lies on the side facing the body: in a band 40 high, 34 below its top for the
    // header and 6 below for the footer.
    const double y = filetDessous ? haut + hauteur * 0.85 : haut + hauteur * 0.15;
    peintre.drawLine(QPointF(0, y), QPointF(m.largeur, y));
    peintre.setPen(Qt::black);
  };

  std::size_t premier = 0;  // premier élément qui peut toucher la page
  for (int page = 0; page < pages; ++page) {
    // begin() already provides the first page, so a new one is requested only from the second on.
    if (page > 0 && !appareil.newPage()) return false;
    peindreBandeau(modele_.entete, 0, m.hauteurEntete, page + 1, true);
    double haut = m.hauteurEntete;
    // On the first page the column titles are an element of the body, below the report title.
    // Later pages repeat them above the slice, in the space hauteurTitres reserved for them.
    if (page > 0) {
      dessin.titresColonnes(&peintre, haut);
      haut += m.hauteurTitres;
    }
    const auto [debut, fin] = m.tranches[static_cast<std::size_t>(page)];
    peintre.save();
    // Moves body coordinates onto the page. For a slice starting at 1000, with the body beginning
    // 60 down the page, the shift is -940, and an element at 1010 is painted at 70. The clip is
    // set after the shift and is therefore given in body coordinates.
    peintre.translate(0, haut - debut);
    peintre.setClipRect(QRectF(0, debut, m.largeur, fin - debut));
    // Ce qui ne fait que toucher la coupe n'est pas dessiné du tout : un PDF garderait son texte,
    // caché par la découpe mais lu par un lecteur d'écran ou un copier-coller.
    const double marge = std::min(1.0, (fin - debut) / 4);
    while (premier < m.elements.size() && m.hauts[premier] + m.hauteurs[premier] <= debut + marge) ++premier;
    // An element taller than a page is met again on each page it crosses, since premier only
    // passes those that end above the slice. The window given to element() then selects the lines
    // that belong to this page.
    for (std::size_t i = premier; i < m.elements.size() && m.hauts[i] < fin - marge; ++i)
      dessin.element(m.elements[i], &peintre, m.hauts[i], debut + marge, fin - marge);
    // Removes the shift and the clip; the footer is placed in page coordinates and would otherwise
    // be displaced or cut away.
    peintre.restore();
    peindreBandeau(modele_.pied, m.hauteurPage - m.hauteurPied, m.hauteurPied, page + 1, false);
  }
  return peintre.end();
}

}  // namespace quelvane::data::rapport
