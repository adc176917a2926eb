#include "data/Sauvegardes.h"

#include "data/Base.h"
#include "data/Tables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUuid>

#include <sqlite3.h>

#include <cstdio>
#include <utility>

namespace quelvane::data {

namespace {

const QString kPrefixeEnCours = QStringLiteral(".en-cours-");
const QString kFormatNom = QStringLiteral("yyyy-MM-dd_HH-mm-ss-zzz");

QString sousDossierBases() { return QStringLiteral("BDonnées"); }
QString sousDossierLivres() { return QStringLiteral("Sauve"); }

// Une connexion du moteur fermée quoi qu'il arrive.
struct Connexion {
  sqlite3* poignee = nullptr;
  ~Connexion() { sqlite3_close_v2(poignee); }
  QString message() const { return poignee ? QString::fromUtf8(sqlite3_errmsg(poignee)) : QString(); }
};

void ouvrirConnexion(Connexion& c, const QString& chemin, int drapeaux) {
  const int rc = sqlite3_open_v2(QFile::encodeName(chemin).constData(), &c.poignee, drapeaux, nullptr);
  if (rc != SQLITE_OK) throw ErreurBase(c.message(), rc, chemin);
}

// La copie faite à côté de la cible, pas encore à sa place. Rend le fichier écrit.
QString copierACote(const QString& source, const QString& cible, const Progression& progression,
                    qint64 fait, qint64 total) {
  if (!QFileInfo(source).isFile()) throw ErreurBase(QStringLiteral("fichier absent"), SQLITE_CANTOPEN, source);
  avancer(progression, fait * 1000, total * 1000, QFileInfo(source).fileName());
  const QString temporaire =
      cible + QStringLiteral(".copie-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
  try {
    Connexion depart, arrivee;
    ouvrirConnexion(depart, source, SQLITE_OPEN_READONLY);
    ouvrirConnexion(arrivee, temporaire, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_backup* copie = sqlite3_backup_init(arrivee.poignee, "main", depart.poignee, "main");
    if (!copie) throw ErreurBase(arrivee.message(), sqlite3_errcode(arrivee.poignee), temporaire);
    int rc = SQLITE_OK;
    int attentes = 0;
    const QString quoi = QFileInfo(source).fileName();
    // Par paquets de pages : la progression peut demander l'arrêt entre deux, et une base occupée
    // par un autre écrivain est attendue un moment au lieu d'être copiée à moitié.
    while ((rc = sqlite3_backup_step(copie, 256)) == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
      if (rc != SQLITE_OK) {
        if (++attentes > 500) break;
        QThread::msleep(10);
      }
      const int totalPages = sqlite3_backup_pagecount(copie);
      const int restantes = sqlite3_backup_remaining(copie);
      try {
        avancer(progression, fait * 1000 + (totalPages > 0 ? 1000LL * (totalPages - restantes) / totalPages : 0),
                total * 1000, quoi);
      } catch (const Annulation&) {
        sqlite3_backup_finish(copie);
        throw;
      }
    }
    sqlite3_backup_finish(copie);
    if (rc != SQLITE_DONE) throw ErreurBase(QString::fromUtf8(sqlite3_errstr(rc)), rc, source);
    if (sqlite3_errcode(arrivee.poignee) != SQLITE_OK && sqlite3_errcode(arrivee.poignee) != SQLITE_DONE)
      throw ErreurBase(arrivee.message(), sqlite3_errcode(arrivee.poignee), temporaire);
  } catch (...) {
    QFile::remove(temporaire);
    throw;
  }
  return temporaire;
}

// Les fichiers d'un dossier de données à sauvegarder : chemin relatif (BDonnées/… ou Sauve/…).
QStringList fichiersASauver(const QString& racine) {
  QStringList relatifs;
  const QString bases = racine + u'/' + sousDossierBases();
  for (const Fichier fichier : fichiersDeDonnees())
    if (QFileInfo(bases + u'/' + nomFichier(fichier)).isFile())
      relatifs << sousDossierBases() + u'/' + nomFichier(fichier);
  const QDir livres(racine + u'/' + sousDossierLivres());
  for (const QString& nom :
       livres.entryList({QStringLiteral("*.mdb")}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
    relatifs << sousDossierLivres() + u'/' + nom;
  return relatifs;
}

bool estSauvegarde(const QFileInfo& info) {
  return info.isDir() && !info.fileName().startsWith(u'.') && QFileInfo(info.filePath() + u'/' + sousDossierBases()).isDir();
}

// Les sauvegardes finies, de la plus ancienne à la plus récente (leurs noms se trient comme leurs dates).
QStringList sauvegardesFinies(const QString& racine) {
  QStringList noms;
  for (const QFileInfo& info : QDir(racine).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    if (estSauvegarde(info)) noms << info.fileName();
  return noms;
}

void ecarterLesPlusAnciennes(const QString& racine, int garder, const QStringList& proteger) {
  QStringList noms = sauvegardesFinies(racine);
  for (const QString& nom : proteger) noms.removeAll(nom);
  const qsizetype aGarder = std::max(0, garder - static_cast<int>(proteger.size()));
  // Mise à l'écart d'un renommage avant d'effacer : coupée au milieu, une suppression ne laisse pas une
  // sauvegarde à moitié vide dans la liste, mais un reste caché qu'on efface la fois suivante.
  while (noms.size() > aGarder) {
    const QString nom = noms.takeFirst();
    const QString ecartee = racine + u'/' + kPrefixeEnCours + QStringLiteral("ecartee-") + nom;
    if (QDir().rename(racine + u'/' + nom, ecartee)) QDir(ecartee).removeRecursively();
  }
}

// Ce qu'une sauvegarde interrompue (programme tué) a laissé : jamais une sauvegarde, toujours à effacer.
void effacerLesRestes(const QString& racine) {
  for (const QFileInfo& info : QDir(racine).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
    if (info.fileName().startsWith(kPrefixeEnCours)) QDir(info.filePath()).removeRecursively();
}

QString nouveauNom(const QString& racine) {
  const QString base = QDateTime::currentDateTime().toString(kFormatNom);
  QString nom = base;
  for (int n = 2; QFileInfo::exists(racine + u'/' + nom); ++n) nom = base + u'-' + QString::number(n);
  return nom;
}

// La sauvegarde seule, sans rotation ; rend son nom. Lève ErreurBase ou Annulation, sans rien laisser.
QString faireSauvegarde(const QString& dossierDonnees, const Progression& progression) {
  const QString racine = dossierSauvegardes(dossierDonnees);
  if (!QDir().mkpath(racine))
    throw ErreurBase(QStringLiteral("le dossier des sauvegardes n'a pas pu être créé"), 0, racine);
  effacerLesRestes(racine);
  const QString nom = nouveauNom(racine);
  const QString enCours = racine + u'/' + kPrefixeEnCours + nom;
  try {
    if (!QDir().mkpath(enCours + u'/' + sousDossierBases()) || !QDir().mkpath(enCours + u'/' + sousDossierLivres()))
      throw ErreurBase(QStringLiteral("le dossier de la sauvegarde n'a pas pu être créé"), 0, enCours);
    const QStringList fichiers = fichiersASauver(dossierDonnees);
    for (qsizetype i = 0; i < fichiers.size(); ++i) {
      const QString cible = enCours + u'/' + fichiers[i];
      mettreEnPlace(copierACote(dossierDonnees + u'/' + fichiers[i], cible, progression, i, fichiers.size()), cible);
    }
    avancer(progression, fichiers.size(), fichiers.size(), QString());
    if (!QDir().rename(enCours, racine + u'/' + nom))
      throw ErreurBase(QStringLiteral("la sauvegarde n'a pas pu prendre son nom"), 0, enCours);
  } catch (...) {
    QDir(enCours).removeRecursively();
    throw;
  }
  return nom;
}

qint64 compter(Base& base, const QString& table) {
  return base.valeur(QStringLiteral("SELECT count(*) FROM ") + Base::identifiant(table)).toLongLong();
}

}  // namespace

QString dossierSauvegardes(const QString& dossierDonnees) { return dossierDonnees + QStringLiteral("/Sauvegardes"); }

int sauvegardesGardees(const QString& dossierDonnees) {
  try {
    auto joueur = Base::ouvrir(dossierDonnees + u'/' + sousDossierBases() + u'/' + nomFichier(Fichier::Joueur),
                               Base::Acces::Lecture);
    const QVariant valeur = joueur->valeur(QStringLiteral("SELECT Gardees FROM ReglageSauvegarde LIMIT 1"));
    if (!valeur.isNull() && valeur.toInt() >= 1) return valeur.toInt();
  } catch (const ErreurBase&) {
    // Un fichier d'avant ce réglage, ou illisible : la valeur par défaut.
  }
  return kSauvegardesGardeesParDefaut;
}

void fixerSauvegardesGardees(const QString& dossierDonnees, int nombre) {
  auto joueur = Base::ouvrir(dossierDonnees + u'/' + sousDossierBases() + u'/' + nomFichier(Fichier::Joueur));
  joueur->transaction([&] {
    joueur->executer(QStringLiteral("DELETE FROM ReglageSauvegarde"));
    joueur->executer(QStringLiteral("INSERT INTO ReglageSauvegarde (Gardees) VALUES (?1)"), {std::max(1, nombre)});
  });
}

// Le renommage du système remplace la cible d'un coup (QFile::rename refuse une cible qui existe).
void mettreEnPlace(const QString& fichierPret, const QString& cible) {
  if (std::rename(QFile::encodeName(fichierPret).constData(), QFile::encodeName(cible).constData()) != 0) {
    QFile::remove(fichierPret);
    throw ErreurBase(QStringLiteral("le fichier n'a pas pu être mis en place"), 0, cible);
  }
}

QString copierBaseACote(const QString& source, const QString& cible) { return copierACote(source, cible, {}, 0, 1); }

void copierBase(const QString& source, const QString& cible, const Progression& progression) {
  mettreEnPlace(copierACote(source, cible, progression, 0, 1), cible);
}

ResultatSauvegarde sauvegarder(const QString& dossierDonnees, int garder, const Progression& progression) {
  ResultatSauvegarde resultat;
  try {
    resultat.nom = faireSauvegarde(dossierDonnees, progression);
    ecarterLesPlusAnciennes(dossierSauvegardes(dossierDonnees), std::max(1, garder), {resultat.nom});
  } catch (const Annulation&) {
    resultat.annulee = true;
  } catch (const ErreurBase& e) {
    resultat.erreur = QStringLiteral("La sauvegarde n'a pas pu se faire (") + e.chemin() + QStringLiteral(") : ") +
                      e.texte() + u'.';
  }
  return resultat;
}

QList<InfoSauvegarde> listeSauvegardes(const QString& dossierDonnees) {
  const QString racine = dossierSauvegardes(dossierDonnees);
  QList<InfoSauvegarde> liste;
  const QStringList noms = sauvegardesFinies(racine);
  for (auto it = noms.rbegin(); it != noms.rend(); ++it) {
    InfoSauvegarde info;
    info.nom = *it;
    const QString dossier = racine + u'/' + *it;
    info.date = QDateTime::fromString(it->left(kFormatNom.size()), kFormatNom);
    if (!info.date.isValid()) info.date = QFileInfo(dossier).lastModified();
    try {
      auto sorts = Base::ouvrir(dossier + u'/' + sousDossierBases() + u'/' + nomFichier(Fichier::Sorts),
                                Base::Acces::Lecture);
      info.sortsMage = compter(*sorts, QStringLiteral("Magicien"));
      info.sortsPretre = compter(*sorts, QStringLiteral("Prêtre"));
      info.divinites = compter(*sorts, QStringLiteral("Divinité"));
      info.specialistes = compter(*sorts, QStringLiteral("Spécialistes"));
      info.lanceurs = compter(*sorts, QStringLiteral("Lanceur"));
    } catch (const ErreurBase&) {
      // Une sauvegarde sans base des sorts lisible se montre quand même, ses comptes à zéro.
    }
    info.livres = QDir(dossier + u'/' + sousDossierLivres())
                      .entryList({QStringLiteral("*.mdb")}, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
                      .size();
    liste << info;
  }
  return liste;
}

ResultatSauvegarde restaurer(const QString& dossierDonnees, const QString& nom, int garder,
                             const Progression& progression) {
  ResultatSauvegarde resultat;
  const QString racine = dossierSauvegardes(dossierDonnees);
  // Le nom vient d'une liste, mais ne sort jamais du dossier des sauvegardes.
  if (nom.isEmpty() || nom.contains(u'/') || nom.contains(u'\\') || nom.startsWith(u'.') ||
      !estSauvegarde(QFileInfo(racine + u'/' + nom))) {
    resultat.erreur = QStringLiteral("La sauvegarde « ") + nom + QStringLiteral(" » n'existe pas.");
    return resultat;
  }
  const QString dossier = racine + u'/' + nom;
  QList<std::pair<QString, QString>> prets;  // fichier écrit à côté, sa place
  try {
    resultat.nom = faireSauvegarde(dossierDonnees, progression);
    const QStringList fichiers = fichiersASauver(dossier);
    if (!QDir().mkpath(dossierDonnees + u'/' + sousDossierLivres()))
      throw ErreurBase(QStringLiteral("le dossier des livres n'a pas pu être créé"), 0, dossierDonnees);
    for (qsizetype i = 0; i < fichiers.size(); ++i) {
      const QString cible = dossierDonnees + u'/' + fichiers[i];
      prets << std::pair{copierACote(dossier + u'/' + fichiers[i], cible, progression, i, fichiers.size()), cible};
    }
    avancer(progression, fichiers.size(), fichiers.size(), QString());
  } catch (const Annulation&) {
    // Rien n'a été remplacé : la sauvegarde de l'état d'avant n'a plus de raison d'être.
    for (const auto& [fait, cible] : prets) QFile::remove(fait);
    if (!resultat.nom.isEmpty()) QDir(racine + u'/' + resultat.nom).removeRecursively();
    resultat.nom.clear();
    resultat.annulee = true;
    return resultat;
  } catch (const ErreurBase& e) {
    for (const auto& [fait, cible] : prets) QFile::remove(fait);
    if (!resultat.nom.isEmpty()) QDir(racine + u'/' + resultat.nom).removeRecursively();
    resultat.nom.clear();
    resultat.erreur = QStringLiteral("La restauration n'a pas pu se faire (") + e.chemin() + QStringLiteral(") : ") +
                      e.texte() + QStringLiteral(". Les données n'ont pas changé.");
    return resultat;
  }
  // Tout est prêt : la mise en place n'est plus qu'une suite de renommages.
  for (const auto& [fait, cible] : prets) {
    try {
      mettreEnPlace(fait, cible);
    } catch (const ErreurBase&) {
      resultat.erreur = QStringLiteral("La restauration s'est arrêtée sur ") + cible +
                        QStringLiteral(" ; l'état d'avant est dans la sauvegarde « ") + resultat.nom + QStringLiteral(" ».");
    }
  }
  ecarterLesPlusAnciennes(racine, std::max(2, garder), {resultat.nom, nom});
  return resultat;
}

}  // namespace quelvane::data
