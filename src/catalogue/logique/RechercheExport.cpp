/*
 * Turns a list of entry numbers from the search index into a CSV file or a printable report,
 * keeping the order received. The CSV path goes from values to escaped fields to joined lines, and
 * the bytes are then written to disk separately. The report path copies the same spells into a
 * temporary in-memory database that the report model reads. The numbers must come from the very
 * index passed along, since they are looked up there directly.
 */
#include "catalogue/logique/RechercheExport.h"

#include "data/rapport/Modele.h"

#include <QLocale>
#include <QSaveFile>

namespace quelvane::catalogue {

// These 18 titles pair by position with valeursCsv; adding or moving a column means changing both
// lists alike.
QStringList titresCsv() {
  return {QStringLiteral("Sort"),       QStringLiteral("Niveau"),     QStringLiteral("Écoles ou sphères"),
          QStringLiteral("Genre"),      QStringLiteral("Portée"),     QStringLiteral("Durée"),
          QStringLiteral("Zone effets"), QStringLiteral("T.I."),      QStringLiteral("J.P."),
          QStringLiteral("Éléments"),   QStringLiteral("Réversible"), QStringLiteral("Discrétion"),
          QStringLiteral("Knockdown"),  QStringLiteral("Critique"),   QStringLiteral("Composantes matérielles"),
          QStringLiteral("Livre/Pages"), QStringLiteral("Dieu"),      QStringLiteral("Notes")};
}

QStringList valeursCsv(const SortIndexe& s) {
  // The god appears only for a priest spell whose field differs from « 0 »; otherwise the column
  // stays empty but is still present, so the columns after it do not shift.
  const QString dieu = s.genre == GenreSort::Pretre && dieuAffiche(s.dieux) ? s.dieux : QString();
  return {s.nom,  s.niveauTexte, s.categoriesTexte, s.texteGenre(), s.portee,     s.duree,    s.zone, s.ti, s.jp,
          s.elts, s.revers,      s.discretion,      s.knockdown,    s.critique,   s.compo,    s.ref,  dieu, s.notes};
}

QString champCsv(const QString& valeur) {
  bool proteger = false;
  for (QChar c : valeur)
    if (c == u';' || c == u'"' || c == u'\n' || c == u'\r') {
      proteger = true;
      break;
    }
  if (!proteger) return valeur;
  QString v = valeur;
  // Inner quotes are doubled before the outer ones are added, or the outer ones would be doubled
  // too: a;b "c" becomes "a;b ""c""".
  v.replace(u'"', QStringLiteral("\"\""));
  return u'"' + v + u'"';
}

QByteArray csvDesSorts(const IndexRecherche& index, const std::vector<int>& sorts) {
  auto ligne = [](const QStringList& valeurs) {
    QStringList champs;
    champs.reserve(valeurs.size());
    for (const QString& v : valeurs) champs << champCsv(v);
    return champs.join(u';') + QStringLiteral("\r\n");
  };
  QString texte = ligne(titresCsv());
  for (int numero : sorts) texte += ligne(valeursCsv(index.sort(numero)));
  // The three marker bytes go in front of the encoded text, once, so a spreadsheet recognises
  // UTF-8 and shows the accents.
  return QByteArrayLiteral("\xEF\xBB\xBF") + texte.toUtf8();
}

bool ecrireFichier(const QString& chemin, const QByteArray& contenu, QString& erreur) {
  // QSaveFile writes to a temporary file and puts it in place of the target on commit; leaving
  // early on an error therefore keeps the previous file.
  QSaveFile fichier(chemin);
  if (!fichier.open(QIODevice::WriteOnly)) {
    erreur = fichier.errorString();
    return false;
  }
  // A short write counts as a failure just like -1, for example on a full disk.
  if (fichier.write(contenu) != contenu.size()) {
    erreur = fichier.errorString();
    fichier.cancelWriting();
    return false;
  }
  if (!fichier.commit()) {
    erreur = fichier.errorString();
    return false;
  }
  return true;
}

QString texteCriteres(const QString& tape, const FiltresRecherche& f) {
  QStringList parts;
  parts << (f.texteIntegral ? QStringLiteral("Texte « ") : QStringLiteral("Nom contenant « ")) + tape.trimmed() +
               QStringLiteral(" »");
  if (f.genre) parts << (*f.genre == GenreSort::Mage ? QStringLiteral("sorts de magicien") : QStringLiteral("sorts de prêtre"));
  // French decimal comma, at most six significant digits: 2.5 gives « 2,5 ».
  auto nombre = [](double n) { return QLocale(QLocale::French, QLocale::France).toString(n, 'g', 6); };
  // Two bounds give a range, one gives an open phrase: 1 and 3 read « niveaux 1 à 3 », 1 alone «
  // niveau 1 ou plus ».
  if (f.niveauMin && f.niveauMax)
    parts << QStringLiteral("niveaux %1 à %2").arg(nombre(*f.niveauMin), nombre(*f.niveauMax));
  else if (f.niveauMin)
    parts << QStringLiteral("niveau %1 ou plus").arg(nombre(*f.niveauMin));
  else if (f.niveauMax)
    parts << QStringLiteral("niveau %1 ou moins").arg(nombre(*f.niveauMax));
  if (!f.categorie.isEmpty()) parts << QStringLiteral("école ou sphère « ") + f.categorie + QStringLiteral(" »");
  QStringList compos;
  if (f.verbale) compos << QStringLiteral("V");
  if (f.somatique) compos << QStringLiteral("S");
  if (f.materielle) compos << QStringLiteral("M");
  if (!compos.isEmpty()) parts << QStringLiteral("composantes ") + compos.join(QStringLiteral(", "));
  if (f.reversible) parts << QStringLiteral("réversibles");
  return parts.join(QStringLiteral(" ; "));
}

data::rapport::Rapport rapportDesSorts(const QString& cheminModele, const IndexRecherche& index,
                                       const std::vector<int>& sorts, const QString& criteres) {
  // Read outside the try block, so an error about the model keeps its own message instead of the
  // preparation one below.
  data::rapport::Modele modele = data::rapport::Modele::lire(cheminModele);
  // Une base en mémoire, le temps de lire le rapport : rien n'est écrit sur le disque.
  std::unique_ptr<data::Base> base;
  try {
    base = data::Base::ouvrir(QStringLiteral(":memory:"));
    base->executer(QStringLiteral(
        "CREATE TABLE TempRecherche (Ordre INTEGER, Sort TEXT, Niveau REAL, Ecoles TEXT, Genre TEXT, "
        "\"Portée\" TEXT, \"Durée\" TEXT, Zeffet TEXT, TI TEXT, JP TEXT, Elts TEXT, \"Révers\" TEXT, "
        "\"Discrétion\" TEXT, Knockdown TEXT, Critique TEXT, Compo TEXT, \"Réf\" TEXT, Dieux TEXT)"));
    base->executer(QStringLiteral("CREATE TABLE Criteres (Texte TEXT)"));
    base->transaction([&] {
      base->executer(QStringLiteral("INSERT INTO Criteres(Texte) VALUES(?1)"), {criteres});
      int ordre = 0;
      for (int numero : sorts) {
        const SortIndexe& s = index.sort(numero);
        const QString dieu = s.genre == GenreSort::Pretre && dieuAffiche(s.dieux) ? s.dieux : QString();
        // The 18 values follow the column order of the CREATE TABLE above. Ordre starts at 1 and
        // records the position in the search results, so the model can restore that order; the
        // level goes in as a number, not as its display text.
        base->executer(QStringLiteral("INSERT INTO TempRecherche VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, "
                                      "?12, ?13, ?14, ?15, ?16, ?17, ?18)"),
                       {++ordre, s.nom, s.niveau, s.categoriesTexte, s.texteGenre(), s.portee, s.duree, s.zone, s.ti,
                        s.jp, s.elts, s.revers, s.discretion, s.knockdown, s.critique, s.compo, s.ref, dieu});
      }
    });
  } catch (const data::ErreurBase& e) {
    throw data::rapport::ErreurRapport(QStringLiteral("Les sorts trouvés n'ont pas pu être préparés pour l'impression : ") +
                                       e.texte() + u'.');
  }
  return data::rapport::Rapport::depuis(std::move(modele), *base, QStringLiteral("résultats de la recherche"));
}

}  // namespace quelvane::catalogue
