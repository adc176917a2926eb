#include "data/NotesSorts.h"
#include "data/Sauvegardes.h"
#include "echange/logique/Echange.h"
#include "echange/logique/EchangeInterne.h"
#include "spellbook/logique/LivresSauves.h"

#include <QDir>

#include <array>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <atomic>
#include <future>
#include <stdexcept>

namespace quelvane::echange {

using namespace interne;

QString texteEtat(Etat etat) {
  switch (etat) {
    case Etat::Nouveau:
      return QStringLiteral("Nouvelles");
    case Etat::Change:
      return QStringLiteral("Changées");
    case Etat::Identique:
      return QStringLiteral("Identiques");
    case Etat::Conflit:
      return QStringLiteral("En conflit");
  }
  return {};
}

QString texteChoix(Choix choix) {
  switch (choix) {
    case Choix::Ajouter:
      return QStringLiteral("Ajouter");
    case Choix::Remplacer:
      return QStringLiteral("Remplacer");
    case Choix::Garder:
      return QStringLiteral("Garder la mienne");
    case Choix::Renommer:
      return QStringLiteral("Importer sous un autre nom");
  }
  return {};
}

QList<Choix> choixPossibles(Sorte sorte, Etat etat) {
  if (sorte == Sorte::Regles) return etat == Etat::Identique ? QList<Choix>{Choix::Garder} : QList<Choix>{Choix::Garder, Choix::Remplacer};
  return choixPossibles(etat);
}

QList<Choix> choixPossibles(Etat etat) {
  switch (etat) {
    case Etat::Nouveau:
      return {Choix::Ajouter, Choix::Garder};
    case Etat::Change:
      return {Choix::Remplacer, Choix::Garder, Choix::Renommer};
    case Etat::Identique:
      return {Choix::Garder};
    case Etat::Conflit:
      // Garder d'abord : rien ne remplace une fiche d'ici que le joueur n'a pas choisi de remplacer.
      return {Choix::Garder, Choix::Remplacer, Choix::Renommer};
  }
  return {};
}

std::vector<int> Apercu::groupe(Sorte sorte, Etat etat) const {
  std::vector<int> numeros;
  for (std::size_t i = 0; i < entrees.size(); ++i)
    if (entrees[i].fiche.sorte == sorte && entrees[i].etat == etat) numeros.push_back(static_cast<int>(i));
  return numeros;
}

bool Apercu::choisir(int entree, Choix choix, const QString& autreNom) {
  if (entree < 0 || static_cast<std::size_t>(entree) >= entrees.size()) return false;
  Entree& e = entrees[static_cast<std::size_t>(entree)];
  if (!choixPossibles(e.fiche.sorte, e.etat).contains(choix)) return false;
  e.choix = choix;
  if (choix == Choix::Renommer && !autreNom.isEmpty()) e.autreNom = autreNom;
  return true;
}

bool Apercu::choisirGroupe(Sorte sorte, Etat etat, Choix choix) {
  if (!choixPossibles(sorte, etat).contains(choix)) return false;
  for (int i : groupe(sorte, etat)) choisir(i, choix);
  return true;
}

bool Apercu::sansEffet() const {
  if (liste && remplacerListe) return false;
  for (const Entree& e : entrees)
    if (e.choix != Choix::Garder) return false;
  return true;
}

namespace {

QList<Difference> differences(const QStringList& champs, const QVariantList& ici, const QVariantList& venue) {
  QList<Difference> liste;
  for (qsizetype i = 0; i < champs.size(); ++i) {
    const QString ancien = texteMontre(champs[i], ici.value(i)), nouveau = texteMontre(champs[i], venue.value(i));
    if (ancien != nouveau) liste << Difference{champs[i], ancien, nouveau};
  }
  return liste;
}

bool memesLignes(const QStringList& champs, const QList<QVariantList>& a, const QList<QVariantList>& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i)
    if (!differences(champs, a[i], b[i]).isEmpty()) return false;
  return true;
}

// Les fiches d'ici d'une sorte, retrouvées par clé naturelle et par nom de conflit.
struct FichesIci {
  struct Ligne {
    qint64 rowid = 0;
    Fiche fiche;
  };
  QHash<QString, Ligne> parCle;
  QHash<QString, QString> cleParConflit;
};

FichesIci fichesIci(Bases& bases, Sorte sorte) {
  FichesIci ici;
  const auto ranger = [&](qint64 rowid, Fiche fiche) {
    const QString cle = cleNaturelle(fiche);
    if (ici.parCle.contains(cle)) return;
    ici.cleParConflit.insert(nomDeConflit(fiche), cle);
    ici.parCle.insert(cle, {rowid, std::move(fiche)});
  };
  if (sorte == Sorte::Livre) {
    for (const spellbook::LivreSauve& livre : spellbook::livresSauves(bases.dossierSauve))
      ranger(0, lireLivre(spellbook::fichierDuLivre(bases.dossierSauve, livre.nom), livre.nom));
    return ici;
  }
  bases.sorts.parcourir(QStringLiteral("SELECT rowid,") + listeChamps(champsDe(sorte)) + QStringLiteral(" FROM ") +
                            data::Base::identifiant(nomTable(sorte)) + QStringLiteral(" ORDER BY rowid"),
                        {}, [&](const QVariantList& v) { ranger(v[0].toLongLong(), Fiche{sorte, {}, v.mid(1), {}, {}}); });
  return ici;
}

QList<Difference> ecarts(const Fiche& ici, const Fiche& venue) {
  QList<Difference> liste = differences(champsDe(venue.sorte), ici.valeurs, venue.valeurs);
  // Un fichier sans note pour ce sort n'en dit rien : la note d'ici reste.
  if (!venue.note.isEmpty() && venue.note != ici.note) liste << Difference{QStringLiteral("Note"), ici.note, venue.note};
  if (venue.sorte == Sorte::Livre && !memesLignes(champsLigneLivre(), ici.lignes, venue.lignes))
    liste << Difference{QStringLiteral("sorts"), QStringLiteral("%1 sorts").arg(ici.lignes.size()),
                        QStringLiteral("%1 sorts").arg(venue.lignes.size())};
  return liste;
}


bool memeListe(const ListeValidee& a, const ListeValidee& b) {
  const QStringList& c = champsLigneListe();
  return memesLignes(c, a.majeurs, b.majeurs) && memesLignes(c, a.mineurs, b.mineurs) && memesLignes(c, a.dieu, b.dieu);
}

}  // namespace

Apercu preparerApercu(const Contenu& contenu, Bases& bases) {
  Apercu apercu;
  data::Identites identites(bases.joueur);
  std::array<std::optional<FichesIci>, kNombreSortes> ici;
  std::array<QHash<QString, QString>, kNombreSortes> identifiees;  // identifiant → clé, par sorte
  QSet<QString> nomsPris;  // nom de conflit des fiches d'ici et de celles qu'on ajoute, pour les autres noms
  apercu.entrees.reserve(contenu.fiches.size());
  const bool clesFaites = contenu.cles.size() == contenu.fiches.size();
  bases.sorts.lectures([&] {
    for (std::size_t n = 0; n < contenu.fiches.size(); ++n) {
      const Fiche& venue = contenu.fiches[n];
      auto& fiches = ici[static_cast<std::size_t>(venue.sorte)];
      if (!fiches) {
        fiches = fichesIci(bases, venue.sorte);
        if (venue.sorte == Sorte::Mage || venue.sorte == Sorte::Pretre) {
          const QHash<QString, QString> notes = data::NotesSorts(bases.joueur).toutes(genreFiche(venue.sorte));
          for (auto it = notes.cbegin(); it != notes.cend(); ++it)
            if (auto ligne = fiches->parCle.find(it.key()); ligne != fiches->parCle.end()) ligne->fiche.note = it.value();
        }
        identifiees[static_cast<std::size_t>(venue.sorte)] = identites.cles(genreFiche(venue.sorte));
        for (auto it = fiches->cleParConflit.cbegin(); it != fiches->cleParConflit.cend(); ++it)
          nomsPris.insert(QString::number(static_cast<int>(venue.sorte)) + it.key());
      }
      Entree e;
      e.fiche = venue;
      e.cleVenue = clesFaites ? contenu.cles[n] : cleNaturelle(venue);
      const FichesIci::Ligne* locale = nullptr;
      bool parIdentifiant = false;
      if (!venue.uid.isEmpty())
        if (const auto cle = identifiees[static_cast<std::size_t>(venue.sorte)].constFind(venue.uid);
            cle != identifiees[static_cast<std::size_t>(venue.sorte)].constEnd())
          if (const auto it = fiches->parCle.constFind(*cle); it != fiches->parCle.constEnd()) {
            locale = &*it;
            parIdentifiant = true;
          }
      if (!locale)
        if (const auto it = fiches->parCle.constFind(e.cleVenue); it != fiches->parCle.constEnd()) locale = &*it;
      // Le nom de conflit (sans casse) ne se calcule que s'il y a ici des fiches à qui se heurter.
      if (!locale && !fiches->cleParConflit.isEmpty())
        if (const auto cle = fiches->cleParConflit.constFind(nomDeConflit(venue)); cle != fiches->cleParConflit.constEnd())
          locale = &*fiches->parCle.constFind(*cle);
      if (!locale) {
        e.etat = Etat::Nouveau;
      } else {
        e.cleLocale = cleNaturelle(locale->fiche);
        e.ligneLocale = locale->rowid;
        e.nomLocal = locale->fiche.nom();
        e.differences = ecarts(locale->fiche, venue);
        // Sans identifiant (CSV), le nom fait foi ; avec, une autre fiche du même nom est un conflit.
        const bool memeFiche = parIdentifiant || venue.uid.isEmpty();
        e.etat = e.differences.isEmpty() ? Etat::Identique : memeFiche ? Etat::Change : Etat::Conflit;
      }
      e.choix = choixPossibles(e.etat).first();
      apercu.entrees.push_back(std::move(e));
    }
  });
  // L'autre nom proposé : « (importé) », numéroté tant qu'il est pris.
  for (Entree& e : apercu.entrees) {
    if (e.etat != Etat::Change && e.etat != Etat::Conflit) continue;
    const int position = positionNom(e.fiche.sorte);
    const QString nom = e.fiche.valeurs.value(position).toString();
    for (int n = 1;; ++n) {
      Fiche essai = e.fiche;
      essai.valeurs[position] = nom + (n == 1 ? QStringLiteral(" (importé)") : QStringLiteral(" (importé %1)").arg(n));
      const QString marque = QString::number(static_cast<int>(e.fiche.sorte)) + nomDeConflit(essai);
      if (!nomsPris.contains(marque)) {
        nomsPris.insert(marque);
        e.autreNom = essai.valeurs[position].toString();
        break;
      }
    }
  }
  completerApercu(contenu, bases, apercu);
  if (contenu.liste) {
    const ListeValidee locale = lireListe(bases.liste);
    if (!memeListe(locale, *contenu.liste)) {
      apercu.liste = contenu.liste;
      apercu.remplacerListe = true;
    }
  }
  return apercu;
}

namespace {

QString marques(qsizetype nombre, qsizetype depart = 1) {
  QStringList m;
  for (qsizetype i = 0; i < nombre; ++i) m << u'?' + QString::number(depart + i);
  return m.join(u',');
}

QString texteInsertion(const QString& table, const QStringList& champs) {
  return QStringLiteral("INSERT INTO ") + data::Base::identifiant(table) + u'(' + listeChamps(champs) +
         QStringLiteral(") VALUES (") + marques(champs.size()) + u')';
}

void inserer(data::Base& base, const QString& table, const QStringList& champs, const QVariantList& valeurs) {
  base.executer(texteInsertion(table, champs), valeurs);
}

// Le texte de l'ajout d'une fiche de chaque sorte, fait une fois par import et non une fois par fiche.
const QString& insertionDe(Sorte sorte) {
  static const std::array<QString, kNombreSortes> textes = [] {
    std::array<QString, kNombreSortes> t;
    for (int s = 0; s < kNombreSortes; ++s)
      if (Sorte(s) != Sorte::Livre) t[std::size_t(s)] = texteInsertion(nomTable(Sorte(s)), champsDe(Sorte(s)));
    return t;
  }();
  return textes[std::size_t(sorte)];
}

void remplacerLigne(data::Base& base, const QString& table, const QStringList& champs, const QVariantList& valeurs,
                    qint64 rowid) {
  QStringList affectations;
  for (qsizetype i = 0; i < champs.size(); ++i)
    affectations << data::Base::identifiant(champs[i]) + QStringLiteral(" = ?") + QString::number(i + 1);
  data::Parametres parametres = valeurs;
  parametres << rowid;
  base.executer(QStringLiteral("UPDATE ") + data::Base::identifiant(table) + QStringLiteral(" SET ") +
                    affectations.join(u',') + QStringLiteral(" WHERE rowid = ?") + QString::number(champs.size() + 1),
                parametres);
}

// Un livre importé : une copie de Livre.mdb, ses sorts et sa taille remplacés, prête à côté de sa place.
QString preparerLivre(Bases& bases, const Fiche& livre, const QString& cible) {
  const QString pret = data::copierBaseACote(bases.cheminLivre, cible);
  try {
    auto base = data::Base::ouvrir(pret);
    base->transaction([&] {
      base->executer(QStringLiteral("DELETE FROM TempLivre"));
      base->executer(QStringLiteral("DELETE FROM TailleLivre"));
      for (const QVariantList& ligne : livre.lignes) inserer(*base, QStringLiteral("TempLivre"), champsLigneLivre(), ligne);
      if (!livre.valeurs.value(1).isNull())
        inserer(*base, QStringLiteral("TailleLivre"), {QStringLiteral("Taille")}, {livre.valeurs.value(1)});
    });
  } catch (...) {
    QFile::remove(pret);
    throw;
  }
  return pret;
}

// Le cache de pages d'une base agrandi le temps d'un import : à sa taille ordinaire (2 Mo), le moteur
// écrit et relit ses pages au milieu de la transaction dès quelques milliers de fiches. La durabilité
// ne change pas : journal et synchronisation restent ceux de la base.
class CacheAgrandi {
 public:
  explicit CacheAgrandi(data::Base& base) : base_(base), avant_(base.valeur(QStringLiteral("PRAGMA cache_size"))) {
    base_.executer(QStringLiteral("PRAGMA cache_size = -262144"));  // en Kio : un plafond, pas une réserve
  }
  ~CacheAgrandi() {
    try {
      base_.executer(QStringLiteral("PRAGMA cache_size = ") + QString::number(avant_.toLongLong()));
    } catch (const data::ErreurBase&) {
      // Le cache reste grand jusqu'à la fermeture : rien de plus.
    }
  }
  CacheAgrandi(const CacheAgrandi&) = delete;
  CacheAgrandi& operator=(const CacheAgrandi&) = delete;

 private:
  data::Base& base_;
  QVariant avant_;
};

// La fiche telle qu'elle s'écrit : sous son autre nom quand le joueur l'a choisi. Sinon celle de
// l'aperçu, sans copie : les deux fils d'écriture lisent les mêmes fiches, et chaque copie toucherait
// des compteurs que l'autre fil touche aussi.
const Fiche& ficheEcrite(const Entree& e, std::optional<Fiche>& renommee) {
  if (e.choix != Choix::Renommer) return e.fiche;
  renommee = e.fiche;
  renommee->valeurs[positionNom(e.fiche.sorte)] = e.autreNom;
  return *renommee;
}

// Sa clé naturelle, faite à l'aperçu sauf sous un autre nom.
QString cleEcrite(const Entree& e, const Fiche& fiche) {
  return e.choix == Choix::Renommer || e.cleVenue.isEmpty() ? cleNaturelle(fiche) : e.cleVenue;
}

// Les entrées que l'import écrit fiche par fiche (les profils et les règles ont leur propre écriture).
bool ecriteFicheParFiche(const Entree& e) {
  return e.choix != Choix::Garder && e.fiche.sorte != Sorte::Profil && e.fiche.sorte != Sorte::Regles;
}

// Les lignes de Sorts.mdb, dans l'ordre du fichier ; s'arrête si l'écriture de Joueur.mdb a échoué.
void ecrireSorts(const Apercu& apercu, Bases& bases, const data::Progression& progression, qint64 total,
                 const std::atomic<bool>& echec, BilanImport& bilan) {
  qint64 fait = 0;
  for (const Entree& e : apercu.entrees) {
    if (++fait % 128 == 0) {
      if (echec) return;
      data::avancer(progression, fait, total, titreSorte(e.fiche.sorte));
    }
    if (!ecriteFicheParFiche(e)) continue;
    if (e.fiche.sorte != Sorte::Livre) {
      std::optional<Fiche> renommee;
      const Fiche& fiche = ficheEcrite(e, renommee);
      if (e.choix == Choix::Remplacer)
        remplacerLigne(bases.sorts, nomTable(fiche.sorte), champsDe(fiche.sorte), fiche.valeurs, e.ligneLocale);
      else
        bases.sorts.executer(insertionDe(fiche.sorte), fiche.valeurs);
    }
    switch (e.choix) {
      case Choix::Ajouter:
        ++bilan.ajoutees;
        break;
      case Choix::Remplacer:
        ++bilan.remplacees;
        break;
      case Choix::Renommer:
        ++bilan.renommees;
        break;
      case Choix::Garder:
        break;
    }
  }
}

// Les identifiants et les notes des fiches écrites, dans Joueur.mdb, dans l'ordre du fichier.
void ecrireJoueur(const Apercu& apercu, Bases& bases, const std::atomic<bool>& arret) {
  data::Identites identites(bases.joueur);
  data::NotesSorts notes(bases.joueur);
  qint64 fait = 0;
  for (const Entree& e : apercu.entrees) {
    if (++fait % 128 == 0 && arret) return;
    if (!ecriteFicheParFiche(e)) continue;
    const data::GenreFiche genre = genreFiche(e.fiche.sorte);
    std::optional<Fiche> renommee;
    const Fiche& fiche = ficheEcrite(e, renommee);
    const QString cle = cleEcrite(e, fiche);
    // La note d'ici suit la fiche remplacée, à moins que le fichier n'en apporte une.
    const bool sort = fiche.sorte == Sorte::Mage || fiche.sorte == Sorte::Pretre;
    const QString noteIci = sort && e.choix == Choix::Remplacer ? notes.note(genre, e.cleLocale) : QString();
    // Une fiche venue sans identifiant (CSV) qui remplace la sienne en garde l'identifiant.
    const QString uid = !fiche.uid.isEmpty() || e.choix != Choix::Remplacer
                            ? fiche.uid
                            : identites.uidExistant(genre, e.cleLocale).value_or(QString());
    if (sort && e.choix == Choix::Remplacer) notes.oublier(genre, e.cleLocale);
    // La fiche remplacée qui change de clé perd son ancien identifiant : elle porte désormais
    // celui de la fiche venue du fichier.
    if (e.choix == Choix::Remplacer && e.cleLocale != cle) identites.oublier(genre, e.cleLocale);
    // Importée sous un autre nom, c'est une autre fiche : l'identifiant reste à celle d'ici qu'il
    // désigne, et la copie en recevra un à son premier export.
    if (!uid.isEmpty() && e.choix != Choix::Renommer) identites.adopter(genre, cle, uid);
    if (sort && !(fiche.note.isEmpty() ? noteIci : fiche.note).isEmpty())
      notes.ecrire(genre, cle, fiche.note.isEmpty() ? noteIci : fiche.note);
  }
}

// La liste validée du fichier, quand le joueur la prend.
void ecrireListe(const Apercu& apercu, Bases& bases, BilanImport& bilan) {
  if (!apercu.liste || !apercu.remplacerListe) return;
  const std::array<std::pair<QString, const QList<QVariantList>*>, 3> tables{
      {{QStringLiteral("TempMajeur"), &apercu.liste->majeurs},
       {QStringLiteral("TempMineur"), &apercu.liste->mineurs},
       {QStringLiteral("TempDieu"), &apercu.liste->dieu}}};
  for (const auto& [table, lignes] : tables) {
    bases.liste.executer(QStringLiteral("DELETE FROM ") + table);
    for (const QVariantList& l : *lignes) inserer(bases.liste, table, champsLigneListe(), l);
  }
  bilan.listeRemplacee = true;
}

}  // namespace

BilanImport importer(const Apercu& apercu, Bases& bases, const data::Progression& progression) {
  BilanImport bilan;
  QList<std::pair<QString, QString>> livresPrets;  // fichier prêt, sa place dans Sauve
  QStringList livresRemplaces;  // un livre renommé ailleurs : son fichier d'ici sous l'ancien nom
  const auto oublierLesLivres = [&] {
    for (const auto& [pret, cible] : livresPrets) QFile::remove(pret);
  };
  const qint64 total = static_cast<qint64>(apercu.entrees.size()) + 1;
  const CacheAgrandi cacheSorts(bases.sorts), cacheJoueur(bases.joueur);
  // Un autre nom vide se refuse avant toute écriture.
  for (const Entree& e : apercu.entrees)
    if (e.choix == Choix::Renommer && e.autreNom.trimmed().isEmpty())
      throw std::invalid_argument(QStringLiteral("L'autre nom de « %1 » est vide.").arg(e.fiche.nom()).toStdString());
  try {
    // Les livres d'abord, à côté de leur place : rien n'est encore visible.
    for (const Entree& e : apercu.entrees) {
      if (e.fiche.sorte != Sorte::Livre || e.choix == Choix::Garder) continue;
      Fiche livre = e.fiche;
      if (e.choix == Choix::Renommer) livre.valeurs[0] = e.autreNom;
      const QString nom = livre.valeurs[0].toString();
      if (const auto refus = spellbook::refusDuNom(nom)) throw std::invalid_argument(refus->toStdString());
      if (!QDir().mkpath(bases.dossierSauve))
        throw data::ErreurBase(QStringLiteral("le dossier des livres n'a pas pu être créé"), 0, bases.dossierSauve);
      const QString cible = spellbook::fichierDuLivre(bases.dossierSauve, nom);
      livresPrets << std::pair{preparerLivre(bases, livre, cible), cible};
      if (e.choix == Choix::Remplacer && e.fiche.sorte == Sorte::Livre && !e.nomLocal.isEmpty() && e.nomLocal != nom)
        livresRemplaces << spellbook::fichierDuLivre(bases.dossierSauve, e.nomLocal);
      data::avancer(progression, 0, total, QStringLiteral("Livre « ") + nom + QStringLiteral(" »"));
    }
    bases.joueur.transaction([&] {
      bases.liste.transaction([&] {
        bases.sorts.transaction([&] {
          // Joueur.mdb ne dépend pas de ce qui s'écrit dans Sorts.mdb : ses écritures (identifiants,
          // notes, profils) se font sur un autre fil, par sa propre connexion, pendant que les fiches
          // s'écrivent ici. Les trois transactions restent ouvertes jusqu'à ce que les deux aient fini.
          std::atomic<bool> arret{false}, echec{false};
          BilanImport bilanJoueur;
          auto joueur = std::async(std::launch::async, [&] {
            try {
              ecrireJoueur(apercu, bases, arret);
              if (!arret) importerProfils(apercu, bases, bilanJoueur);
            } catch (...) {
              echec = true;
              throw;
            }
          });
          try {
            ecrireSorts(apercu, bases, progression, total, echec, bilan);
            if (!echec) ecrireListe(apercu, bases, bilan);
          } catch (...) {
            arret = true;
            joueur.wait();
            throw;
          }
          joueur.get();
          bilan.ajoutees += bilanJoueur.ajoutees;
          bilan.remplacees += bilanJoueur.remplacees;
          bilan.renommees += bilanJoueur.renommees;
          bilan.reglesRemplacees = bilanJoueur.reglesRemplacees;
          data::avancer(progression, total - 1, total, QStringLiteral("Enregistrement"));
        });
      });
    });
  } catch (...) {
    oublierLesLivres();
    throw;
  }
  for (const auto& [pret, cible] : livresPrets) data::mettreEnPlace(pret, cible);
  for (const QString& ancien : livresRemplaces) QFile::remove(ancien);
  // Tout est écrit : la fin se dit, sans plus pouvoir être arrêtée.
  if (progression) progression(total, total, QString());
  return bilan;
}

}  // namespace quelvane::echange
