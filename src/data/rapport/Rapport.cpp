#include "data/rapport/Rapport.h"

#include "data/Base.h"
#include "data/Francais.h"
#include "data/Nombre.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSet>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quelvane::data::rapport {

namespace {

QString guillemets(const QString& texte) { return QStringLiteral("« ") + texte + QStringLiteral(" »"); }

// Marques posées sur les paragraphes (état du bloc) pour le découpage en pages.
constexpr int kAvecLaSuite = 1;      // titre de groupe : jamais seul en bas de page
constexpr int kAvecLePrecedent = 2;  // total : jamais seul en haut de page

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


QString texteValeur(const QVariant& v) {
  if (v.isNull()) return {};
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
      return texteNombre(v.toDouble());
    case QMetaType::QString:
      return v.toString();
    default:
      return {};
  }
}

// Ordre du rapport : vides d'abord, puis nombres par valeur, puis textes dans l'ordre français.
int comparer(const QVariant& a, const QVariant& b) {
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
  QChar precedent;
  for (qsizetype i = 0; i < texte.size(); ++i) {
    const QChar c = texte[i];
    if (c == u'\r') {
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

std::unique_ptr<QTextDocument> documentPour(const QString& html, QPagedPaintDevice& appareil) {
  auto document = std::make_unique<QTextDocument>();
  document->setUndoRedoEnabled(false);
  document->setDefaultFont(policeCorps());
  document->setDocumentMargin(0);
  document->documentLayout()->setPaintDevice(&appareil);
  document->setHtml(html);
  return document;
}

}  // namespace

// Un rapport mis en page pour un appareil : le corps d'un seul tenant et sa tranche sur chaque page,
// la place de l'en-tête, des titres de colonnes repris et du pied (pixels de l'appareil).
struct Rapport::MiseEnPage {
  std::unique_ptr<QTextDocument> corps;
  std::unique_ptr<QTextDocument> titresColonnes;
  double largeur = 0;
  double hauteurPage = 0;
  double hauteurEntete = 0;
  double hauteurTitres = 0;
  double hauteurPied = 0;
  double hauteurCorps = 0;
  std::vector<std::pair<double, double>> tranches;  // haut et bas du corps sur chaque page
};

Rapport::Rapport(Rapport&&) noexcept = default;
Rapport& Rapport::operator=(Rapport&&) noexcept = default;
Rapport::~Rapport() = default;

Rapport Rapport::preparer(const QString& cheminModele, const QString& cheminDonnees) {
  Modele modele = Modele::lire(cheminModele);
  const QString nom = QFileInfo(cheminDonnees).fileName();
  std::unique_ptr<Base> base;
  try {
    if (!QFileInfo::exists(cheminDonnees)) throw ErreurBase(QStringLiteral("fichier introuvable"));
    base = Base::ouvrir(cheminDonnees, Base::Acces::Lecture);
  } catch (const ErreurBase& e) {
    throw ErreurRapport(QStringLiteral("Le fichier de données ") +
                        guillemets(QDir::toNativeSeparators(cheminDonnees)) +
                        QStringLiteral(" ne peut pas être ouvert pour l'impression : ") + e.texte() + u'.');
  }
  return depuis(std::move(modele), *base, nom);
}

Rapport Rapport::depuis(Modele modele, Base& base, const QString& nomDonnees) {
  Rapport r;
  r.date_ = QDate::currentDate();
  try {
    auto tableExiste = [&](const QString& table) {
      return base.valeur(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type IN ('table', 'view') "
                                        "AND name = ?1"),
                         {table})
                 .toInt() > 0;
    };
    auto champsDe = [&](const QString& table) {
      QSet<QString> champs;
      for (Jeu jeu = base.requete(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {table});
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
    QStringList lus;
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
    for (const Cumul& c : modele.cumuls)
      if (c.genre != Cumul::Genre::Compte) exiger(c.champ, c.ligne);

    for (const ValeurIsolee& v : modele.valeurs) {
      if (!tableExiste(v.table)) throw absente(v.ligne, v.table);
      if (!champsDe(v.table).contains(v.champ))
        throw ErreurRapport(modele.situer(v.ligne) + QStringLiteral("le champ ") + guillemets(v.champ) +
                            QStringLiteral(" n'existe pas dans la table ") + guillemets(v.table) +
                            QStringLiteral(" de ") + guillemets(nomDonnees) + u'.');
      r.valeursIsolees_ << texteValeur(base.valeur(QStringLiteral("SELECT ") + Base::identifiant(v.champ) +
                                                   QStringLiteral(" FROM ") + Base::identifiant(v.table) +
                                                   QStringLiteral(" LIMIT 1")));
    }

    // Les noms viennent du modèle et ont été vérifiés ci-dessus ; ils sont cités comme identifiants.
    QStringList cites;
    for (int i = 0; i < lus.size(); ++i) {
      cites << Base::identifiant(lus[i]);
      r.index_.insert(lus[i], i);
    }
    Jeu jeu = base.requete(QStringLiteral("SELECT ") + cites.join(QStringLiteral(", ")) +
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
  if (modele.groupe) {
    const auto deja =
        std::find_if(cles.begin(), cles.end(), [&](const Cle& k) { return k.champ == modele.groupe->champ; });
    Cle cle{modele.groupe->champ, false, modele.groupe->ligne};
    if (deja != cles.end()) {
      cle = *deja;
      cles.erase(deja);
    }
    cles.prepend(cle);
  }
  QList<QPair<int, bool>> tri;
  for (const Cle& k : cles) tri.append({r.index_.value(k.champ), k.decroissant});
  std::stable_sort(r.lignes_.begin(), r.lignes_.end(), [&](const QVariantList& a, const QVariantList& b) {
    for (const auto& [i, decroissant] : tri) {
      const int c = comparer(a[i], b[i]);
      if (c != 0) return decroissant ? c > 0 : c < 0;
    }
    return false;
  });
  r.modele_ = std::move(modele);
  return r;
}

QString Rapport::texte(std::size_t ligne, const QString& champ) const {
  return texteValeur(lignes_[ligne][index_.value(champ)]);
}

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

QString Rapport::html() const {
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

  auto somme = [&](const QString& champ, std::size_t debut, std::size_t fin) {
    double s = 0;
    for (std::size_t i = debut; i < fin; ++i)
      if (const auto n = nombre(lignes_[i][index_.value(champ)])) s += *n;
    return texteNombre(s);
  };

  QString h;
  h.reserve(static_cast<qsizetype>(lignes_.size()) * 900 + 2000);
  h += QStringLiteral("<html><body>");
  h += QStringLiteral(
           "<p align=\"center\" style=\"-qt-user-state:1; font-family:'Liberation Serif'; font-size:16pt; "
           "font-weight:bold; "
           "margin-bottom:4px\">") +
       echapper(modele_.titre) + QStringLiteral("</p>");
  for (int i = 0; i < modele_.valeurs.size(); ++i)
    if (!valeursIsolees_[i].isEmpty())
      h += QStringLiteral("<p align=\"center\" style=\"-qt-user-state:1\">") +
           htmlLibelle(modele_.valeurs[i].libelle, valeursIsolees_[i]) + QStringLiteral("</p>");
  h += QStringLiteral("<p style=\"-qt-user-state:1; margin-top:6px\"></p>") + htmlTitresColonnes();

  if (lignes_.empty() && !modele_.vide.isEmpty())
    h += QStringLiteral("<p style=\"margin-top:8px\"><i>") + echapper(modele_.vide) +
         QStringLiteral("</i></p>");

  // Une petite table par enregistrement : la mise en page de Qt coûte bien plus cher sur une grande
  // table, et un enregistrement reste ainsi d'un seul tenant sur sa page.
  const int indexGroupe = modele_.groupe ? index_.value(modele_.groupe->champ) : -1;
  const qsizetype nbColonnes = modele_.colonnes.size();
  std::size_t debutGroupe = 0;
  int rang = 0;
  for (std::size_t i = 0; i < lignes_.size(); ++i) {
    const bool nouveauGroupe =
        indexGroupe >= 0 && (i == 0 || comparer(lignes_[i][indexGroupe], lignes_[i - 1][indexGroupe]) != 0);
    if (nouveauGroupe) {
      rang = 0;
      debutGroupe = i;
      h += QStringLiteral(
               "<p style=\"-qt-user-state:1; font-size:11pt; font-weight:bold; margin-top:10px; "
               "margin-bottom:3px\">") +
           htmlLibelle(modele_.groupe->entete, texteValeur(lignes_[i][indexGroupe])) + QStringLiteral("</p>");
    }
    h += (rang++ % 2 == 1)
             ? QStringLiteral(
                   "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\" bgcolor=\"#ececec\"><tr>")
             : QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"3\"><tr>");
    for (qsizetype c = 0; c < nbColonnes; ++c) {
      h += ouvertures[c];
      const QString valeur = echapper(texte(i, modele_.colonnes[c].champ));
      h += c == 0 ? QStringLiteral("<b>") + valeur + QStringLiteral("</b>") : valeur;
      h += QStringLiteral("</td>");
    }
    h += QStringLiteral("</tr>");
    for (const Detail& d : modele_.details) {
      const QString valeur = texte(i, d.champ);
      if (valeur.trimmed().isEmpty()) continue;
      h += QStringLiteral("<tr><td colspan=\"") + QString::number(nbColonnes) + QStringLiteral("\"><i>") +
           htmlLibelle(d.libelle, valeur) + QStringLiteral("</i></td></tr>");
    }
    h += QStringLiteral("</table>");

    const bool finGroupe =
        indexGroupe >= 0 &&
        (i + 1 == lignes_.size() || comparer(lignes_[i][indexGroupe], lignes_[i + 1][indexGroupe]) != 0);
    if (finGroupe)
      for (const Cumul& c : modele_.cumuls)
        if (c.genre == Cumul::Genre::SousTotal)
          h += QStringLiteral("<p align=\"right\" style=\"-qt-user-state:2; margin-top:2px\"><i>") +
               htmlLibelle(c.libelle, somme(c.champ, debutGroupe, i + 1)) + QStringLiteral("</i></p>");
  }

  bool premier = true;
  for (const Cumul& c : modele_.cumuls) {
    if (c.genre == Cumul::Genre::SousTotal) continue;
    const QString valeur =
        c.genre == Cumul::Genre::Compte ? QString::number(lignes_.size()) : somme(c.champ, 0, lignes_.size());
    h += QStringLiteral("<p style=\"-qt-user-state:2; font-weight:bold; margin-top:") +
         (premier ? QStringLiteral("12") : QStringLiteral("2")) + QStringLiteral("px\">") +
         htmlLibelle(c.libelle, valeur) + QStringLiteral("</p>");
    premier = false;
  }
  return h + QStringLiteral("</body></html>");
}

Rapport::MiseEnPage Rapport::mettreEnPage(QPagedPaintDevice& appareil) const {
  MiseEnPage m;
  m.largeur = appareil.width();
  m.hauteurPage = appareil.height();
  const QFontMetricsF mesure(policeBandeau(), &appareil);
  if (!modele_.entete.vide()) m.hauteurEntete = mesure.height() * 2;
  if (!modele_.pied.vide()) m.hauteurPied = mesure.height() * 2;

  m.titresColonnes = documentPour(htmlTitresColonnes(), appareil);
  m.titresColonnes->setTextWidth(m.largeur);
  m.hauteurTitres = m.titresColonnes->size().height();

  // Toutes les pages du corps ont la même hauteur : sous la première, la place des titres repris
  // reste en bas de page.
  m.hauteurCorps =
      std::max(m.hauteurPage - m.hauteurEntete - m.hauteurTitres - m.hauteurPied, m.hauteurPage / 4);
  m.corps = documentPour(html(), appareil);
  m.corps->setTextWidth(m.largeur);

  // Le corps est mis en page d'un seul tenant, puis coupé en pages entre deux éléments (jamais au
  // milieu d'un enregistrement) : un titre de groupe reste avec ce qui le suit, un total avec ce qui
  // le précède.
  struct Coupe {
    double y;
    bool permise;
  };
  std::vector<Coupe> coupes;
  QAbstractTextDocumentLayout* disposition = m.corps->documentLayout();
  int etatPrecedent = 0;
  for (auto it = m.corps->rootFrame()->begin(); !it.atEnd(); ++it) {
    QRectF zone;
    int etat = 0;
    if (QTextFrame* cadre = it.currentFrame()) {
      zone = disposition->frameBoundingRect(cadre);
    } else {
      zone = disposition->blockBoundingRect(it.currentBlock());
      etat = it.currentBlock().userState();
    }
    if (zone.height() <= 0.5) continue;  // blocs vides que Qt glisse entre deux tables
    coupes.push_back({zone.top(), etatPrecedent != kAvecLaSuite && etat != kAvecLePrecedent});
    etatPrecedent = etat;
  }
  const double total = m.corps->size().height();
  double haut = 0;
  std::size_t suivante = 0;
  while (m.tranches.empty() || haut < total - 0.5) {
    const double limite = haut + m.hauteurCorps;
    if (total <= limite) {
      m.tranches.emplace_back(haut, total);
      break;
    }
    double coupe = -1;
    while (suivante < coupes.size() && coupes[suivante].y <= limite) {
      if (coupes[suivante].permise && coupes[suivante].y > haut + 0.5) coupe = coupes[suivante].y;
      ++suivante;
    }
    if (coupe < 0) coupe = limite;  // un élément plus haut qu'une page est coupé à la page
    m.tranches.emplace_back(haut, coupe);
    haut = coupe;
    while (suivante > 0 && coupes[suivante - 1].y > haut) --suivante;
  }
  return m;
}

int Rapport::compterPages(QPagedPaintDevice& appareil) const {
  return static_cast<int>(mettreEnPage(appareil).tranches.size());
}

bool Rapport::imprimer(QPagedPaintDevice& appareil) const {
  const MiseEnPage m = mettreEnPage(appareil);
  const int pages = static_cast<int>(m.tranches.size());
  QPainter peintre;
  if (!peintre.begin(&appareil)) return false;
  peintre.setPen(Qt::black);
  QAbstractTextDocumentLayout::PaintContext contexte;
  contexte.palette.setColor(QPalette::Text, Qt::black);
  const QString date = francais().toString(date_, QLocale::ShortFormat);

  auto peindreBandeau = [&](const Bandeau& b, double haut, double hauteur, int page, bool filetDessous) {
    if (b.vide()) return;
    auto remplir = [&](const Libelle& l) {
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
    filet.setWidthF(appareil.logicalDpiY() / 144.0);
    peintre.setPen(filet);
    const double y = filetDessous ? haut + hauteur * 0.85 : haut + hauteur * 0.15;
    peintre.drawLine(QPointF(0, y), QPointF(m.largeur, y));
    peintre.setPen(Qt::black);
  };

  for (int page = 0; page < pages; ++page) {
    if (page > 0 && !appareil.newPage()) return false;
    peindreBandeau(modele_.entete, 0, m.hauteurEntete, page + 1, true);
    double haut = m.hauteurEntete;
    if (page > 0) {
      peintre.save();
      peintre.translate(0, haut);
      QAbstractTextDocumentLayout::PaintContext sansCoupe;
      sansCoupe.palette = contexte.palette;
      m.titresColonnes->documentLayout()->draw(&peintre, sansCoupe);
      peintre.restore();
      haut += m.hauteurTitres;
    }
    peintre.save();
    const auto [debut, fin] = m.tranches[static_cast<std::size_t>(page)];
    peintre.translate(0, haut - debut);
    peintre.setClipRect(QRectF(0, debut, m.largeur, fin - debut));
    // Ce qui ne fait que toucher la coupe n'est pas dessiné du tout : un PDF garderait son texte,
    // caché par la découpe mais lu par un lecteur d'écran ou un copier-coller.
    const double marge = std::min(1.0, (fin - debut) / 4);
    contexte.clip = QRectF(0, debut + marge, m.largeur, fin - debut - 2 * marge);
    m.corps->documentLayout()->draw(&peintre, contexte);
    peintre.restore();
    peindreBandeau(modele_.pied, m.hauteurPage - m.hauteurPied, m.hauteurPied, page + 1, false);
  }
  return peintre.end();
}

}  // namespace quelvane::data::rapport
