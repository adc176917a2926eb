#pragma once

// Des bases vides faites du schéma (Sorts.mdb et Liste.mdb dans un dossier jetable), et les gestes
// pour y poser des lignes et relire les tables de travail.
#include "data/Base.h"
#include "support/Fixtures.h"

#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>

namespace quelvane::test {

// Une ligne de Prêtre : les champs donnés, les autres vides ("" et non nuls), Dieux "0".
inline QVariantMap sortPretre(const QString& sort, const QString& sphere, const QVariantMap& autres = {}) {
  QVariantMap ligne;
  for (const char* champ : {"Portée", "Réf", "Elts", "TI", "Durée", "Zeffet", "JP", "Révers", "Discrétion", "Knockdown",
                            "Critique", "Compo"})
    ligne[QString::fromUtf8(champ)] = QString();
  ligne[QStringLiteral("Niveau")] = 1.0;
  ligne[QStringLiteral("Dieux")] = QStringLiteral("0");
  ligne[QStringLiteral("Sort")] = sort;
  ligne[QStringLiteral("Sphère")] = sphere;
  for (auto it = autres.cbegin(); it != autres.cend(); ++it) ligne[it.key()] = it.value();
  return ligne;
}

inline void inserer(data::Base& base, const QString& table, const QVariantMap& ligne) {
  insererLigne(base, table, ligne);
}

// Les lignes d'une table dans l'ordre de la table, tous les champs, valeurs nulles comprises.
inline QList<QVariantMap> lignesDe(data::Base& base, const QString& table) {
  data::Enregistrements jeu =
      base.requete(QStringLiteral("SELECT * FROM ") + data::Base::identifiant(table) + QStringLiteral(" ORDER BY rowid"));
  QList<QVariantMap> lignes;
  for (jeu.premier(); !jeu.fin(); jeu.suivant()) {
    QVariantMap l;
    for (const QString& c : jeu.champs()) l[c] = jeu.champ(c);
    lignes << l;
  }
  return lignes;
}

// « Sort|Sphère » de chaque enregistrement, dans l'ordre de la table.
inline QStringList sortsEtSpheres(data::Base& base, const QString& table) {
  QStringList t;
  for (const QVariantMap& l : lignesDe(base, table))
    t << l.value(QStringLiteral("Sort")).toString() + u'|' + l.value(QStringLiteral("Sphère")).toString();
  return t;
}

struct BasesListe {
  QTemporaryDir dossier;
  std::unique_ptr<data::Base> sorts, liste;
  BasesListe() {
    creerBasesVides(dossier.path());
    sorts = data::Base::ouvrir(dossier.filePath(QStringLiteral("Sorts.mdb")));
    liste = data::Base::ouvrir(dossier.filePath(QStringLiteral("Liste.mdb")));
  }
  void pretre(const QString& sort, const QString& sphere, const QVariantMap& autres = {}) {
    inserer(*sorts, QStringLiteral("Prêtre"), sortPretre(sort, sphere, autres));
  }
};

}  // namespace quelvane::test
