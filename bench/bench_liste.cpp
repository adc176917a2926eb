// Validation d'une liste de prêtre qui prend toutes les sphères en accès majeur, sur Prêtre multiplié
// 1, 10 et 100 fois (environ 22 600 lignes à 100x) : la fusion des sorts répétés, écrite en une
// transaction. Plancher, mesuré dans le même passage : la même fusion (mêmes enregistrements, mêmes
// sphères dans le même ordre) par l'interface C de SQLite et des conteneurs nus. Avant de mesurer, les
// deux doivent écrire les mêmes enregistrements.
#include "data/Base.h"
#include "priestlist/logique/RequetesListe.h"
#include "priestlist/logique/TablesListe.h"
#include "support/Brut.h"
#include "support/Mesure.h"

#include <QCoreApplication>
#include <QStringList>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quelvane;
using data::Base;

// La fusion du plancher, par l'interface C de SQLite et des conteneurs nus : les lignes de Prêtre lues
// une fois, sphère par sphère dans l'ordre français ; un nom déjà vu (casse ignorée) ajoute sa sphère à
// son enregistrement, et un nom à apostrophe est un motif (l'apostrophe vaut toute suite de caractères)
// qui rejoint le premier enregistrement arrivé qu'il désigne ; puis chaque enregistrement recopié de
// Prêtre par le moteur, en une transaction.
void fusionBrute(const mesure::Brut& liste) {
  struct Ligne {
    qint64 rowid;
    QString plie;
  };
  std::map<std::string, std::pair<QString, std::vector<Ligne>>> parSphere;  // clé française, sphère
  std::map<QString, QString> orthographe;                                    // sphère pliée, première lue
  sqlite3_stmt* lecture = liste.preparer("SELECT rowid, Sort, \"Sphère\" FROM s.\"Prêtre\" ORDER BY rowid");
  while (sqlite3_step(lecture) == SQLITE_ROW) {
    if (sqlite3_column_type(lecture, 2) == SQLITE_NULL || sqlite3_column_type(lecture, 1) == SQLITE_NULL) continue;
    const QString sphere = mesure::qtexte(lecture, 2);
    const QString plie = sphere.toCaseFolded();
    auto o = orthographe.find(plie);
    if (o == orthographe.end()) o = orthographe.emplace(plie, sphere).first;
    auto& seau = parSphere[mesure::cleFrancaise(o->second)];
    seau.first = o->second;
    seau.second.push_back({sqlite3_column_int64(lecture, 0), mesure::qtexte(lecture, 1).toCaseFolded()});
  }
  sqlite3_finalize(lecture);

  struct Enregistrement {
    qint64 source;
    QString spheres;
  };
  std::vector<Enregistrement> enregistrements;
  struct Nom {
    std::size_t enregistrement;  // le premier de ce nom
    QByteArray octets;           // pour sqlite3_strlike
  };
  std::map<QString, Nom> parNom;  // par nom plié
  for (const auto& [cle, seau] : parSphere) {
    const QString& sphere = seau.first;
    for (const Ligne& l : seau.second) {
      std::size_t trouve = enregistrements.size();
      const qsizetype apostrophe = l.plie.indexOf(u'\'');
      if (apostrophe < 0) {
        if (const auto it = parNom.find(l.plie); it != parNom.end()) trouve = it->second.enregistrement;
      } else {
        // Les noms qui commencent comme le motif, comparés par sqlite3_strlike (« % » pour l'apostrophe).
        const QString debut = l.plie.left(apostrophe);
        QString motif = l.plie;
        motif.replace(u'\'', u'%');
        const QByteArray octets = motif.toUtf8();
        for (auto it = parNom.lower_bound(debut); it != parNom.end() && it->first.startsWith(debut); ++it)
          if (it->second.enregistrement < trouve && sqlite3_strlike(octets.constData(), it->second.octets.constData(), 0) == 0)
            trouve = it->second.enregistrement;
      }
      if (trouve < enregistrements.size()) {
        enregistrements[trouve].spheres += QStringLiteral(", ") + sphere;
      } else {
        parNom.emplace(l.plie, Nom{enregistrements.size(), l.plie.toUtf8()});
        enregistrements.push_back({l.rowid, sphere});
      }
    }
  }

  liste.executer("BEGIN; DELETE FROM TempMajeur; DELETE FROM TempMineur;");
  sqlite3_stmt* ajout = liste.preparer(
      "INSERT INTO TempMajeur(Sort, Niveau, \"Portée\", \"Réf\", Elts, TI, \"Durée\", Zeffet, JP, \"Révers\", "
      "\"Discrétion\", Knockdown, Critique, Compo, \"Sphère\") SELECT Sort, Niveau, \"Portée\", \"Réf\", Elts, TI, "
      "\"Durée\", Zeffet, JP, \"Révers\", \"Discrétion\", Knockdown, Critique, Compo, ?2 FROM s.\"Prêtre\" WHERE rowid = ?1");
  for (const Enregistrement& e : enregistrements) {
    sqlite3_bind_int64(ajout, 1, e.source);
    mesure::lierTexte(ajout, 2, e.spheres.toUtf8());
    sqlite3_step(ajout);
    sqlite3_reset(ajout);
  }
  sqlite3_finalize(ajout);
  liste.executer("COMMIT");
}

std::unique_ptr<mesure::Brut> listeBrute(int facteur) {
  auto liste = std::make_unique<mesure::Brut>(mesure::fichierDonnees(facteur, "Liste.mdb"), SQLITE_OPEN_READWRITE);
  liste->attacherSorts(mesure::fichierDonnees(facteur, "Sorts.mdb"));
  return liste;
}

// Les sorts écrits dans TempMajeur, dans l'ordre de leur écriture : nom, niveau, sphères et deux champs recopiés.
QStringList ecrits(Base& liste) {
  QStringList sorts;
  liste.parcourir(QStringLiteral("SELECT Sort, Niveau, \"Sphère\", \"Portée\", Compo FROM TempMajeur ORDER BY rowid"), {},
                  [&](const QVariantList& v) {
                    QStringList champs;
                    for (const QVariant& c : v) champs << c.toString();
                    sorts << champs.join(u'|');
                  });
  return sorts;
}

void validation(int facteur) {
  mesure::Reglage reglage;
  reglage.objectif = 2;
  mesure::paire(
      "validation-liste-toutes-spheres", mesure::nomTaille(facteur),
      [=](benchmark::State& etat) {
        auto sorts = Base::ouvrir(mesure::fichierDonnees(facteur, "Sorts.mdb"));
        auto liste = Base::ouvrir(mesure::fichierDonnees(facteur, "Liste.mdb"));
        const QStringList spheres = priestlist::spheresDesSorts(*sorts);
        fusionBrute(*listeBrute(facteur));
        const QStringList attendus = ecrits(*liste);
        priestlist::validerListe(*sorts, *liste, spheres, {});
        if (ecrits(*liste) != attendus) {
          const QStringList r = ecrits(*liste);
          for (const QString& x : r) if (!attendus.contains(x)) std::fprintf(stderr, "programme seul : %s\n", qPrintable(x));
          for (const QString& x : attendus) if (!r.contains(x)) std::fprintf(stderr, "plancher seul : %s\n", qPrintable(x));
          etat.SkipWithError("le plancher n'écrit pas les mêmes sorts que le programme");
          return;
        }
        for (auto _ : etat) priestlist::validerListe(*sorts, *liste, spheres, {});
        etat.counters["sorts"] = static_cast<double>(attendus.size());
      },
      [=](benchmark::State& etat) {
        const auto liste = listeBrute(facteur);
        for (auto _ : etat) fusionBrute(*liste);
      },
      reglage);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  for (const int f : mesure::kFacteurs) validation(f);
  return mesure::lancer(argc, argv);
}
