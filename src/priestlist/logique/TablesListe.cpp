#include "priestlist/logique/TablesListe.h"

#include "data/Attache.h"
#include "data/Curseur.h"
#include "data/Francais.h"

#include <QByteArray>
#include <QHash>

#include <map>
#include <optional>
#include <vector>

namespace quelvane::priestlist {

namespace {

// Le nom sous lequel Sorts.mdb est attaché à la connexion de la liste le temps d'un remplissage ou d'une
// validation (Joueur.mdb l'est sous data::kSchemaJoueur).
#define kBaseSorts "quelvane_sorts"

QString sqlTable(const char* debut, TableListe table, const char* fin) {
  return QString::fromUtf8(debut) + data::Base::identifiant(nomTable(table)) + QString::fromUtf8(fin);
}

// Une ligne de Prêtre apportée dans une table de travail.
struct Apport {
  qint64 source = 0;  // rowid dans Prêtre
  QString sort;
  bool sortNul = false;
  QString sphere;
  bool sphereNulle = false;
  std::optional<double> niveau;  // absent : champ nul
};

// La fusion dans une table de travail : les enregistrements qu'elle tient (déjà écrits ou à écrire),
// et leurs noms rangés, pliés à l'endroit et à l'envers, pour que le motif d'un nom ne regarde que les
// noms qui commencent (ou finissent) comme lui.
class Fusion {
 public:
  Fusion(data::Base& liste, TableListe table) : liste_(liste), table_(table) {
    data::Curseur lecture(liste, sqlTable("SELECT rowid, \"Sort\", \"Sphère\" FROM ", table, " ORDER BY rowid"));
    while (lecture.pas()) {
      Enregistrement e;
      e.rowid = lecture.entier(0);
      e.sphereNulle = lecture.nul(2);
      e.sphere = lecture.texte(2);
      if (lecture.nul(1)) {
        enregistrements_.push_back(std::move(e));
      } else {
        e.plie = lecture.texte(1).toCaseFolded();
        ranger(std::move(e));
      }
    }
  }

  void ajouter(const Apport& apport) {
    const QString plie = apport.sortNul ? QString() : apport.sort.toCaseFolded();
    const int trouve = apport.sortNul ? -1 : chercher(plie);
    if (trouve >= 0) {
      // Le sort est déjà là : sa sphère va à la suite de celles qui l'y ont apporté.
      Enregistrement& e = enregistrements_[static_cast<std::size_t>(trouve)];
      e.sphere += QStringLiteral(", ") + (apport.sphereNulle ? QString() : apport.sphere);
      e.sphereNulle = false;
      e.modifie = true;
      return;
    }
    Enregistrement e;
    e.source = apport.source;
    e.sphere = apport.sphere;
    e.sphereNulle = apport.sphereNulle;
    e.modifie = true;
    if (apport.sortNul) {
      enregistrements_.push_back(std::move(e));
    } else {
      e.plie = plie;
      ranger(std::move(e));
    }
  }

  // Écrit ce qui a changé : les nouveaux enregistrements dans l'ordre de leur arrivée, recopiés de
  // Prêtre par le moteur lui-même (Sorts.mdb attaché à la connexion de la liste).
  void ecrire() {
    data::Curseur ajout(liste_,
                        sqlTable("INSERT INTO ", table_,
                               "(\"Sort\", \"Niveau\", \"Portée\", \"Réf\", \"Elts\", \"TI\", \"Durée\", \"Zeffet\", "
                               "\"JP\", \"Révers\", \"Discrétion\", \"Knockdown\", \"Critique\", \"Compo\", \"Sphère\") "
                               "SELECT \"Sort\", \"Niveau\", \"Portée\", \"Réf\", \"Elts\", \"TI\", \"Durée\", "
                               "\"Zeffet\", \"JP\", \"Révers\", \"Discrétion\", \"Knockdown\", \"Critique\", \"Compo\", ?2 "
                               "FROM " kBaseSorts ".\"Prêtre\" WHERE rowid = ?1"));
    data::Curseur miseAJour(liste_, sqlTable("UPDATE ", table_, " SET \"Sphère\" = ?2 WHERE rowid = ?1"));
    for (const Enregistrement& e : enregistrements_) {
      if (!e.modifie) continue;
      data::Curseur& instruction = e.rowid != 0 ? miseAJour : ajout;
      instruction.lier(1, e.rowid != 0 ? e.rowid : e.source);
      if (e.sphereNulle)
        instruction.lierNul(2);
      else
        instruction.lier(2, e.sphere);
      instruction.executer();
    }
  }

 private:
  struct Enregistrement {
    qint64 rowid = 0;   // dans la table de travail ; 0 pour un enregistrement encore à écrire
    qint64 source = 0;  // rowid dans Prêtre, pour un enregistrement à écrire
    QString plie;       // le nom plié (casse ignorée)
    QString sphere;
    bool sphereNulle = false;
    bool modifie = false;
  };
  // Par nom plié, les enregistrements dans l'ordre de leur arrivée (le premier de chaque nom d'abord).
  using Index = std::multimap<QString, int>;

  static QString aLEnvers(const QString& texte) {
    QString r(texte.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texte.size(); ++i) r[texte.size() - 1 - i] = texte[i];
    return r;
  }

  void ranger(Enregistrement e) {
    const int index = static_cast<int>(enregistrements_.size());
    // Une clé égale va après celles qui sont déjà là : l'ordre d'arrivée est gardé.
    parNom_.emplace(e.plie, index);
    parNomInverse_.emplace(aLEnvers(e.plie), index);
    enregistrements_.push_back(std::move(e));
  }

  // Le premier enregistrement, dans l'ordre de la table, dont le nom correspond au motif (déjà plié) ;
  // -1 sinon.
  int chercher(const QString& motif) const {
    const qsizetype premier = motif.indexOf(u'\'');
    if (premier < 0) {
      // Sans apostrophe, le motif est le nom lui-même, casse ignorée.
      const auto it = parNom_.lower_bound(motif);
      return it == parNom_.end() || it->first != motif ? -1 : it->second;
    }
    // Les candidats commencent par le morceau fixe d'avant la première apostrophe et finissent par
    // celui d'après la dernière : on parcourt les deux rangées de noms ensemble, et la plus courte,
    // vue en entier la première, donne les candidats.
    const QString debut = motif.left(premier);
    const QString finALEnvers = aLEnvers(motif.mid(motif.lastIndexOf(u'\'') + 1));
    auto a = parNom_.lower_bound(debut);
    auto b = parNomInverse_.lower_bound(finALEnvers);
    const auto dansA = [&] { return a != parNom_.end() && a->first.startsWith(debut); };
    const auto dansB = [&] { return b != parNomInverse_.end() && b->first.startsWith(finALEnvers); };
    std::vector<int> candidatsA, candidatsB;
    while (true) {
      if (!dansA()) return meilleurDe(candidatsA, motif);
      if (!dansB()) return meilleurDe(candidatsB, motif);
      candidatsA.push_back(a++->second);
      candidatsB.push_back(b++->second);
    }
  }

  int meilleurDe(const std::vector<int>& candidats, const QString& motif) const {
    int meilleur = -1;
    for (int candidat : candidats) {
      if (meilleur >= 0 && candidat >= meilleur) continue;
      if (data::correspondAuMotif(enregistrements_[static_cast<std::size_t>(candidat)].plie, motif)) meilleur = candidat;
    }
    return meilleur;
  }

  data::Base& liste_;
  TableListe table_;
  std::vector<Enregistrement> enregistrements_;
  Index parNom_, parNomInverse_;
};

Apport apportDe(const data::Curseur& lecture) {
  Apport a;
  a.source = lecture.entier(0);
  a.sortNul = lecture.nul(1);
  if (!a.sortNul) a.sort = lecture.texte(1);
  a.sphereNulle = lecture.nul(2);
  if (!a.sphereNulle) a.sphere = lecture.texte(2);
  return a;
}

// Les sorts de Prêtre de chaque sphère demandée, lus en un seul passage sur la table : un seau par
// sphère (casse ignorée), ses lignes dans l'ordre de la table. `seaux[i]` sert la sphère `spheres[i]`.
std::vector<const std::vector<Apport>*> lireParSphere(data::Base& sorts, const QStringList& spheres,
                                                      std::vector<std::vector<Apport>>& stock) {
  QHash<QString, int> seauDePlie;
  std::vector<int> seauDeSphere;
  seauDeSphere.reserve(static_cast<std::size_t>(spheres.size()));
  for (const QString& s : spheres) {
    const QString plie = s.toCaseFolded();
    auto it = seauDePlie.find(plie);
    if (it == seauDePlie.end()) it = seauDePlie.insert(plie, static_cast<int>(seauDePlie.size()));
    seauDeSphere.push_back(it.value());
  }
  stock.assign(static_cast<std::size_t>(seauDePlie.size()), {});
  if (!spheres.isEmpty()) {
    // Les sphères se répètent d'une ligne à l'autre : chaque orthographe n'est pliée qu'une fois.
    struct Connue {
      int seau;
      QString texte;
    };
    QHash<QByteArray, Connue> connues;
    data::Curseur lecture(sorts,
                          QStringLiteral("SELECT rowid, \"Sort\", \"Sphère\", \"Niveau\" FROM \"Prêtre\" ORDER BY rowid"));
    while (lecture.pas()) {
      if (lecture.nul(2)) continue;  // une sphère absente n'égale aucun nom, même vide
      const QByteArray brut = lecture.octetsBruts(2);
      auto it = connues.constFind(brut);
      if (it == connues.constEnd()) {
        const QString texte = lecture.texte(2);
        it = connues.insert(QByteArray(brut.constData(), brut.size()),
                            Connue{seauDePlie.value(texte.toCaseFolded(), -1), texte});
      }
      if (it->seau < 0) continue;
      Apport a;
      a.source = lecture.entier(0);
      a.sortNul = lecture.nul(1);
      if (!a.sortNul) a.sort = lecture.texte(1);
      a.sphere = it->texte;
      if (!lecture.nul(3)) a.niveau = lecture.reel(3);
      stock[static_cast<std::size_t>(it->seau)].push_back(std::move(a));
    }
  }
  std::vector<const std::vector<Apport>*> parSphere;
  parSphere.reserve(seauDeSphere.size());
  for (int seau : seauDeSphere) parSphere.push_back(&stock[static_cast<std::size_t>(seau)]);
  return parSphere;
}

// Un niveau plafond retient les sorts dont le niveau est connu et ne le dépasse pas (un niveau nul ne
// se compare à rien, comme dans le moteur).
void fusionner(data::Base& liste, TableListe table, const std::vector<const std::vector<Apport>*>& parSphere,
               std::size_t debut, std::size_t fin, std::optional<int> niveauMax = std::nullopt) {
  if (debut >= fin) return;
  Fusion fusion(liste, table);
  for (std::size_t i = debut; i < fin; ++i)
    for (const Apport& a : *parSphere[i])
      if (!niveauMax || (a.niveau && *a.niveau <= *niveauMax)) fusion.ajouter(a);
  fusion.ecrire();
}

void remplirAccesSansTransaction(data::Base& sorts, data::Base& liste, const QStringList& majeures,
                                 const QStringList& mineures, std::optional<int> niveauMaxMineur) {
  std::vector<std::vector<Apport>> stock;
  const auto parSphere = lireParSphere(sorts, majeures + mineures, stock);
  const auto nbMajeures = static_cast<std::size_t>(majeures.size());
  fusionner(liste, TableListe::Majeur, parSphere, 0, nbMajeures);
  fusionner(liste, TableListe::Mineur, parSphere, nbMajeures, parSphere.size(), niveauMaxMineur);
}

void vider(data::Base& liste, TableListe table) {
  liste.executer(QStringLiteral("DELETE FROM ") + data::Base::identifiant(nomTable(table)));
}

void remplirSortsDieuSansTransaction(data::Base& sorts, data::Base& liste, const QString& dieu) {
  vider(liste, TableListe::Dieu);
  Fusion fusion(liste, TableListe::Dieu);
  data::Curseur lecture(sorts, QStringLiteral("SELECT rowid, \"Sort\", \"Sphère\" FROM \"Prêtre\" "
                                             "WHERE \"Dieux\" = ?1 COLLATE FR_NOCASE ORDER BY rowid"));
  lecture.lier(1, dieu);
  while (lecture.pas()) fusion.ajouter(apportDe(lecture));
  fusion.ecrire();
}

}  // namespace

QString nomTable(TableListe table) {
  switch (table) {
    case TableListe::Majeur:
      return QStringLiteral("TempMajeur");
    case TableListe::Mineur:
      return QStringLiteral("TempMineur");
    case TableListe::Dieu:
      return QStringLiteral("TempDieu");
  }
  return {};
}

void viderTablesListe(data::Base& liste) {
  liste.transaction([&] {
    for (TableListe t : {TableListe::Majeur, TableListe::Mineur, TableListe::Dieu}) vider(liste, t);
  });
}

data::Enregistrements chercherSortListe(data::Base& liste, const QString& nom, TableListe table) {
  return liste.selection(nomTable(table), QStringLiteral("NOM_MOTIF(\"Sort\", ?1)"), {nom}, QStringLiteral("rowid"));
}

void ajouterSortsSphere(data::Base& sorts, data::Base& liste, const QString& sphere, TableListe table) {
  const data::LectureGroupee lecture(sorts);
  const data::Attache attache(liste, sorts, QStringLiteral(kBaseSorts));
  liste.transaction([&] {
    std::vector<std::vector<Apport>> stock;
    const auto parSphere = lireParSphere(sorts, {sphere}, stock);
    fusionner(liste, table, parSphere, 0, parSphere.size());
  });
}

void remplirAcces(data::Base& sorts, data::Base& liste, const QStringList& majeures, const QStringList& mineures,
                  std::optional<int> niveauMaxMineur) {
  const data::LectureGroupee lecture(sorts);
  const data::Attache attache(liste, sorts, QStringLiteral(kBaseSorts));
  liste.transaction([&] { remplirAccesSansTransaction(sorts, liste, majeures, mineures, niveauMaxMineur); });
}

void validerListe(data::Base& sorts, data::Base& liste, const QStringList& majeures,
                         const QStringList& mineures, std::optional<int> niveauMaxMineur) {
  const data::LectureGroupee lecture(sorts);
  const data::Attache attache(liste, sorts, QStringLiteral(kBaseSorts));
  liste.transaction([&] {
    vider(liste, TableListe::Majeur);
    vider(liste, TableListe::Mineur);
    remplirAccesSansTransaction(sorts, liste, majeures, mineures, niveauMaxMineur);
  });
}

void validerListePour(data::Base& sorts, data::Base& liste, data::Base& joueur, const QStringList& majeures,
                      const QStringList& mineures, std::optional<int> niveauMaxMineur, const ListeValidee& pour) {
  const data::LectureGroupee lecture(sorts);
  const data::Attache attacheSorts(liste, sorts, QStringLiteral(kBaseSorts));
  const data::Attache attacheJoueur(liste, joueur, data::kSchemaJoueur);
  liste.transaction([&] {
    vider(liste, TableListe::Majeur);
    vider(liste, TableListe::Mineur);
    remplirAccesSansTransaction(sorts, liste, majeures, mineures, niveauMaxMineur);
    ecrireListeValidee(liste, data::kSchemaJoueur, pour);
  });
}

void remplirSortsDieu(data::Base& sorts, data::Base& liste, const QString& dieu) {
  const data::LectureGroupee lecture(sorts);
  const data::Attache attache(liste, sorts, QStringLiteral(kBaseSorts));
  liste.transaction([&] { remplirSortsDieuSansTransaction(sorts, liste, dieu); });
}

void choisirDieuTables(data::Base& sorts, data::Base& liste, const QString& dieu) {
  const data::LectureGroupee lecture(sorts);
  const data::Attache attache(liste, sorts, QStringLiteral(kBaseSorts));
  liste.transaction([&] {
    for (TableListe t : {TableListe::Majeur, TableListe::Mineur}) vider(liste, t);
    remplirSortsDieuSansTransaction(sorts, liste, dieu);
  });
}

}  // namespace quelvane::priestlist
