#include "spellbook/logique/TablesLivre.h"

#include "catalogue/logique/Niveau.h"
#include "data/Francais.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <cmath>

namespace quelvane::spellbook {

namespace {

const QString kTempLivre = QStringLiteral("TempLivre");
const QString kTailleLivre = QStringLiteral("TailleLivre");

}  // namespace

const QStringList& champsRecopies() {
  static const QStringList champs{QStringLiteral("Réf"),      QStringLiteral("Portée"),     QStringLiteral("Elts"),
                                  QStringLiteral("Durée"),    QStringLiteral("TI"),         QStringLiteral("Zeffet"),
                                  QStringLiteral("JP"),       QStringLiteral("Révers"),     QStringLiteral("Discrétion"),
                                  QStringLiteral("Knockdown"), QStringLiteral("Critique"), QStringLiteral("Compo")};
  return champs;
}

const QStringList& champsDuLivre() {
  static const QStringList champs = [] {
    QStringList c{QStringLiteral("Sort"), QStringLiteral("Niveau"), QStringLiteral("Ecole")};
    c << champsRecopies() << QStringLiteral("NbPage");
    return c;
  }();
  return champs;
}

LigneSort ligneDepuisJeu(const data::Jeu& jeu) {
  LigneSort ligne;
  for (const QString& champ : jeu.champs()) ligne.insert(champ, jeu.champ(champ));
  return ligne;
}

void viderLivre(data::Base& livre) { livre.executer(QStringLiteral("DELETE FROM TempLivre")); }

QHash<QString, QStringList> ecolesDesNoms(data::Base& sorts, const QStringList& noms) {
  QHash<QString, QStringList> ecoles;
  if (noms.isEmpty()) return ecoles;
  // Sans apostrophe, le motif est le nom à la casse près : même longueur, une comparaison suffit.
  // Les noms à apostrophe passent par le motif, ligne à ligne.
  QHash<qsizetype, QStringList> parLongueur;
  QStringList motifs;
  for (const QString& nom : noms) {
    ecoles.insert(nom, {});
    if (nom.contains(u'\''))
      motifs << nom;
    else
      parLongueur[nom.size()] << nom;
  }
  try {
    SQLite::Statement requete(sorts.moteur(), "SELECT Sort, Ecole FROM Magicien ORDER BY rowid");
    QString sort;
    while (requete.executeStep()) {
      const SQLite::Column colonneSort = requete.getColumn(0);
      if (colonneSort.isNull()) continue;
      sort = QString::fromUtf8(colonneSort.getText(), colonneSort.getBytes());
      auto ajouter = [&](const QString& nom) {
        const SQLite::Column colonneEcole = requete.getColumn(1);
        ecoles[nom] << QString::fromUtf8(colonneEcole.getText(), colonneEcole.getBytes());
      };
      if (const auto it = parLongueur.constFind(sort.size()); it != parLongueur.cend())
        for (const QString& nom : *it)
          if (data::egauxSansCasse(sort, nom)) ajouter(nom);
      for (const QString& motif : motifs)
        if (data::correspondAuMotif(sort, motif)) ajouter(motif);
    }
  } catch (const SQLite::Exception& e) {
    throw data::ErreurBase(QString::fromUtf8(e.what()));
  }
  return ecoles;
}

QStringList ecolesDuSort(const QString& ecoleSource, const QStringList& ecolesTrouvees) {
  QStringList entrees{ecoleSource, QString()};
  for (const QString& ecole : ecolesTrouvees)
    if (!entrees.contains(ecole, Qt::CaseSensitive)) entrees << ecole;
  return entrees;
}

QString texteEcoles(const QStringList& ecolesDuSort, bool ouvert) {
  if (ecolesDuSort.isEmpty()) return {};
  QString texte = ecolesDuSort.first();
  if (ouvert) return texte;
  for (qsizetype i = 1; i < ecolesDuSort.size(); ++i)
    if (!ecolesDuSort[i].isEmpty()) texte += QStringLiteral(", ") + ecolesDuSort[i];
  return texte;
}

AjoutLivre ajouterAuLivre(data::Base& livre, data::Base& sorts, const LigneSort& source, int cout,
                          EtatLivres& etat) {
  // Livre ouvert : l'école de la source suffit, la table des sorts n'est pas lue.
  const QString nom = source.value(QStringLiteral("Sort")).toString();
  const QStringList trouvees = etat.ouvert ? QStringList() : ecolesDesNoms(sorts, {nom}).value(nom);
  return ajouterAuLivre(livre, source, trouvees, cout, etat);
}

AjoutLivre ajouterAuLivre(data::Base& livre, const LigneSort& source, const QStringList& ecolesTrouvees, int cout,
                          EtatLivres& etat) {
  const QString ecole =
      texteEcoles(ecolesDuSort(source.value(QStringLiteral("Ecole")).toString(), ecolesTrouvees), etat.ouvert);
  data::Parametres valeurs{source.value(QStringLiteral("Sort")), source.value(QStringLiteral("Niveau")), ecole};
  for (const QString& champ : champsRecopies()) valeurs << source.value(champ);
  valeurs << cout;
  static const QString sql = [] {
    QStringList noms, marques;
    for (qsizetype i = 0; i < champsDuLivre().size(); ++i) {
      noms << data::Base::identifiant(champsDuLivre()[i]);
      marques << QStringLiteral("?%1").arg(i + 1);
    }
    return QStringLiteral("INSERT INTO TempLivre(") + noms.join(u',') + QStringLiteral(") VALUES(") +
           marques.join(u',') + u')';
  }();
  livre.executer(sql, valeurs);
  const qint64 rowid = livre.valeur(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
  etat.ecole = ecole;
  etat.totpage += cout;
  return {rowid, ecole};
}

void fixerTailleLivre(data::Base& livre, int taille) {
  livre.transaction([&] {
    const QVariant premiere = livre.valeur(QStringLiteral("SELECT min(rowid) FROM TailleLivre"));
    if (premiere.isNull())
      livre.executer(QStringLiteral("INSERT INTO TailleLivre(Taille) VALUES(?1)"), {taille});
    else
      livre.executer(QStringLiteral("UPDATE TailleLivre SET Taille = ?1 WHERE rowid = ?2"), {taille, premiere});
  });
}

std::optional<int> tailleDuLivre(data::Base& livre) {
  const QVariant taille = livre.valeur(QStringLiteral("SELECT Taille FROM TailleLivre ORDER BY rowid LIMIT 1"));
  if (taille.isNull()) return std::nullopt;
  return taille.toInt();
}

QList<LigneLivre> lignesDuLivre(data::Base& livre) {
  data::Jeu jeu = livre.requete(
      QStringLiteral("SELECT rowid AS id, Sort, Niveau, Ecole, NbPage FROM TempLivre ORDER BY rowid"));
  QList<LigneLivre> lignes;
  for (jeu.premier(); !jeu.fin(); jeu.suivant())
    lignes << LigneLivre{jeu.champ(QStringLiteral("id")).toLongLong(), jeu.texte(QStringLiteral("Sort")),
                         jeu.champ(QStringLiteral("Niveau")), jeu.texte(QStringLiteral("Ecole")),
                         jeu.champ(QStringLiteral("NbPage")).toInt()};
  return lignes;
}

std::optional<int> retirerDuLivre(data::Base& livre, qint64 rowid) {
  const QVariant id = QVariant::fromValue<qlonglong>(rowid);
  data::Jeu jeu = livre.requete(QStringLiteral("SELECT NbPage FROM TempLivre WHERE rowid = ?1"), {id});
  if (jeu.vide()) return std::nullopt;
  const int pages = jeu.champ(QStringLiteral("NbPage")).toInt();
  livre.executer(QStringLiteral("DELETE FROM TempLivre WHERE rowid = ?1"), {id});
  return pages;
}

int entierPair(double valeur) { return static_cast<int>(std::nearbyint(valeur)); }

int coutEnPages(const QVariant& niveau, double r) {
  const double de = std::floor(6.0 * r + 1.0);
  const double n = niveau.isNull() ? 0.0 : niveau.toDouble();
  return entierPair(de + n - 1.0);
}

std::optional<std::pair<int, int>> bornesDesNiveaux(const QString& texteMin, const QString& texteMax) {
  const double min = catalogue::niveauDepuisTexte(texteMin);
  const double max = catalogue::niveauDepuisTexte(texteMax);
  if (min < 1 || min > 9 || max < 1 || max > 9 || max < min) return std::nullopt;
  return std::pair{entierPair(min), entierPair(max)};
}

}  // namespace quelvane::spellbook
