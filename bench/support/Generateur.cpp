/*
 * Builds a folder of data files for the measurements from the reference ones. Each file is copied,
 * then the copy of the spell file has the rows of five tables repeated until they hold the
 * requested multiple. The sources are only read, and files already in the destination are
 * replaced. A failure prints its reason or simply returns false, and leaves in place what was
 * already written.
 */
#include "support/Generateur.h"

#include "data/Base.h"
#include "data/Tables.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace quelvane::mesure {

namespace {

struct TableRepetee {
  const char* table;
  const char* nom;  // le champ qui doit rester unique
};

constexpr TableRepetee kTables[] = {{"Magicien", "Sort"},
                                    {"Prêtre", "Sort"},
                                    {"Divinité", "NomDiv"},
                                    {"Lanceur", "Lanceur"},
                                    {"Spécialistes", "NomSpéc"}};

QString dossierFabrique() { return QStringLiteral(QUELVANE_DONNEES_FABRIQUEES); }

bool copier(const QString& source, const QString& destination) {
  // QFile::copy refuses to overwrite, so a file left by an earlier run has to go first.
  QFile::remove(destination);
  if (!QFile::copy(source, destination)) {
    std::fprintf(stderr, "Copie impossible : %s -> %s\n", qPrintable(source), qPrintable(destination));
    return false;
  }
  // The copy takes the permissions of its source; a read-only reference would otherwise give a
  // file that can't take the inserts.
  QFile(destination).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  return true;
}

}  // namespace

QString sortsDeReference() { return dossierFabrique() + QStringLiteral("/Sorts.mdb"); }

bool fabriquerSorts(const QString& source, const QString& destination, int facteur) {
  if (!copier(source, destination)) return false;
  if (facteur <= 1) return true;
  try {
    auto base = data::Base::ouvrir(destination);
    // One transaction covers all the tables, which spares a commit for each insert.
    base->transaction([&] {
      for (const TableRepetee& t : kTables) {
        const QString table = data::Base::identifiant(QString::fromUtf8(t.table));
        const QString nom = QString::fromUtf8(t.nom);
        // Les champs de la table, pour recopier chaque ligne en changeant seulement son nom.
        data::Enregistrements vide = base->requete(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" LIMIT 0"));
        QStringList champs, valeurs;
        for (const QString& champ : vide.champs()) {
          champs << data::Base::identifiant(champ);
          // ?1 is the copy number: a row named "Sommeil" comes back as "Sommeil #2", then "Sommeil
          // #3", which keeps the names distinct while the other fields stay the same.
          valeurs << (champ == nom ? data::Base::identifiant(champ) + QStringLiteral(" || ' #' || ?1")
                                   : data::Base::identifiant(champ));
        }
        const QString sql = QStringLiteral("INSERT INTO ") + table + u'(' + champs.join(u',') +
                            QStringLiteral(") SELECT ") + valeurs.join(u',') + QStringLiteral(" FROM ") + table +
                            QStringLiteral(" WHERE rowid <= ?2");
        // Read before the first insert, this bound keeps each pass on the original rows. With
        // rowids 1 to 500 and a factor of 10, nine passes add 500 rows each, for 5000 in all;
        // without it each pass would double the table.
        const qlonglong origine =
            base->valeur(QStringLiteral("SELECT max(rowid) FROM ") + table).toLongLong();
        for (int n = 2; n <= facteur; ++n) base->executer(sql, {n, origine});
      }
    });
  } catch (const data::ErreurBase& e) {
    std::fprintf(stderr, "Données de mesure : %s\n", qPrintable(e.texte()));
    return false;
  }
  return true;
}

bool fabriquerDossierDonnees(const QString& dossier, int facteur) {
  if (!QDir().mkpath(dossier)) return false;
  const QString d = QDir(dossier).absolutePath() + u'/';
  // Tous les fichiers que le programme ouvre : un fichier manquant ferait mesurer le message d'échec.
  for (const data::Fichier fichier : data::fichiersDeDonnees()) {
    const QString nom = data::nomFichier(fichier);
    // Only the spell file grows with the factor; the others are plain copies at every size.
    const bool fait = fichier == data::Fichier::Sorts ? fabriquerSorts(sortsDeReference(), d + nom, facteur)
                                                      : copier(dossierFabrique() + u'/' + nom, d + nom);
    if (!fait) return false;
  }
  return true;
}

}  // namespace quelvane::mesure
