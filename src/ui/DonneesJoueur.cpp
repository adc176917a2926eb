/*
 * Gives the player a copy of the program's data when both live in separate folders.
 * preparerDonneesJoueur copies the missing bases, lets suivreModeles refresh the print templates,
 * then compares the marks of the two Sorts.mdb files to decide on an announcement. Failures are
 * collected as texts in the result and do not stop the start, though without a data folder the
 * later steps are skipped. The marks must be read after the copies, since a base may just have
 * arrived.
 */
#include "ui/DonneesJoueur.h"

#include "data/EcritureSure.h"
#include "data/Tables.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

namespace quelvane::ui {

namespace {


QString natif(const QString& chemin) { return QDir::toNativeSeparators(chemin); }

// Copie dans un fichier temporaire du dossier cible, mis sur le disque, puis renommé : une copie coupée
// en route ne laisse jamais une base à moitié écrite sous le vrai nom. `remplacer` faux : le renommage
// refuse un fichier déjà là (une autre copie du programme l'aurait fait entre-temps).
std::optional<QString> copierAcote(const QString& source, const QString& cible, bool remplacer) {
  QFile entree(source);
  if (!entree.open(QIODevice::ReadOnly)) return entree.errorString();
  // The whole source is in memory before any writing begins, so a read error leaves the target
  // untouched.
  const QByteArray contenu = entree.readAll();
  if (entree.error() != QFileDevice::NoError) return entree.errorString();
  return data::ecrireSurement(cible, remplacer ? data::SiPresent::Remplacer : data::SiPresent::Refuser, contenu);
}

// SHA-256 in hexadecimal. An empty result means the file could not be read; an empty file still
// has a fingerprint of 64 digits.
QByteArray empreinteFichier(const QString& chemin) {
  QFile fichier(chemin);
  if (!fichier.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash calcul(QCryptographicHash::Sha256);
  if (!calcul.addData(&fichier)) return {};
  return calcul.result().toHex();
}

// « empreinte<TAB>nom » par ligne.
QHash<QString, QByteArray> lireModeles(const QString& chemin) {
  // A missing or unreadable register gives an empty table. Templates that differ from the
  // installed ones then pass for changed by the player and are kept.
  QHash<QString, QByteArray> modeles;
  QFile fichier(chemin);
  if (!fichier.open(QIODevice::ReadOnly)) return modeles;
  while (!fichier.atEnd()) {
    const QByteArray ligne = fichier.readLine().trimmed();
    const qsizetype tab = ligne.indexOf('\t');
    // Drops lines that have no tab or no fingerprint before it. If a name appears twice, the last
    // line wins.
    if (tab > 0) modeles.insert(QString::fromUtf8(ligne.mid(tab + 1)), ligne.left(tab));
  }
  return modeles;
}

bool ecrireModeles(const QString& chemin, const QHash<QString, QByteArray>& modeles) {
  QStringList noms = modeles.keys();
  // QHash has no stable order; sorting makes the same table give the same file.
  noms.sort();
  QByteArray texte;
  for (const QString& nom : noms) texte += modeles.value(nom) + '\t' + nom.toUtf8() + '\n';
  return !data::ecrireSurement(chemin, data::SiPresent::Remplacer, texte);
}

// Les modèles d'impression (et leur notice) suivent l'installation ; un modèle que le joueur a changé
// depuis sa copie reste le sien.
void suivreModeles(const QString& installes, const QString& joueur, QStringList& avertissements) {
  const QString registre = joueur + u'/' + kFichierModeles;
  QHash<QString, QByteArray> copies = lireModeles(registre);
  // Kept for comparison at the end, so the register is rewritten only when an entry changed.
  const QHash<QString, QByteArray> avant = copies;
  const QStringList fichiers = QDir(installes).entryList(QDir::Files);
  for (const QString& nom : fichiers) {
    // Bases hold the player's own additions and must not go through the replacement below;
    // preparerDonneesJoueur copies them only when absent.
    if (data::estFichierDeDonnees(nom)) continue;
    const QString source = installes + u'/' + nom, cible = joueur + u'/' + nom;
    const QByteArray nouveau = empreinteFichier(source);
    if (nouveau.isEmpty()) continue;
    bool copier = false, remplacer = false;
    if (!QFileInfo::exists(cible)) {
      copier = true;
    } else {
      const QByteArray actuel = empreinteFichier(cible);
      // Already the installed version: noting it, even if the register had lost it, lets a later
      // installation replace this copy.
      if (actuel == nouveau) {
        copies.insert(nom, nouveau);
      } else if (copies.value(nom) == actuel) {
        copier = remplacer = true;
      }
    }
    if (!copier) continue;
    if (const auto erreur = copierAcote(source, cible, remplacer)) {
      avertissements << QStringLiteral("Le modèle d'impression « %1 » n'a pas pu être copié dans %2 (%3).")
                            .arg(nom, natif(joueur), *erreur);
      continue;
    }
    // Noted only after a successful copy. After a failure the old entry remains, so the next start
    // tries again.
    copies.insert(nom, nouveau);
  }
  if (copies != avant && !ecrireModeles(registre, copies))
    avertissements << QStringLiteral("La liste des modèles d'impression copiés n'a pas pu être écrite dans %1.")
                          .arg(natif(joueur));
}

// Version, space, fingerprint, newline: 12 and -5 give « 12 -5 ». The announcement file is
// compared with this byte for byte, so a change of format would bring an old announcement back.
QByteArray texteMarque(const MarqueReference& marque) {
  return QByteArray::number(marque.version) + ' ' + QByteArray::number(marque.empreinte) + '\n';
}

}  // namespace

QString texteAnnonceReference(const QString& copieJoueur) {
  return QStringLiteral(
             "Cette version de Quelvane apporte des données de référence plus récentes (sorts, divinités, "
             "prêtres spécialistes et lanceurs) que celles de votre copie. Votre copie, qui garde vos ajouts "
             "et vos modifications, n'a pas été remplacée :\n%1\n\n"
             "Pour prendre les nouvelles données : fermez Quelvane, déplacez ou renommez ce fichier (gardez-le "
             "si vous voulez reprendre vos ajouts), puis relancez Quelvane, qui en fera une copie neuve. Vos "
             "livres sauvegardés ne sont pas touchés.\n\nCe message ne sera plus affiché.")
      .arg(natif(copieJoueur));
}

std::optional<QString> copierSansRemplacer(const QString& source, const QString& cible) {
  // Gives a plain reason in the usual case; a file that appears after this test is still refused
  // by the write itself.
  if (QFileInfo::exists(cible)) return QStringLiteral("le fichier existe déjà");
  return copierAcote(source, cible, false);
}

std::optional<MarqueReference> lireMarque(const QString& cheminBase) {
  QFile fichier(cheminBase);
  if (!fichier.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray entete = fichier.read(100);
  // The SQLite header takes 100 bytes and opens with a 16-byte signature, final zero included. A
  // shorter or different file has no mark.
  if (entete.size() < 100 || !entete.startsWith(QByteArrayLiteral("SQLite format 3\0"))) return std::nullopt;
  // En-tête SQLite : user_version à l'octet 60, application_id à l'octet 68, en gros-boutiste.
  MarqueReference marque;
  marque.version = qFromBigEndian<qint32>(entete.constData() + 60);
  marque.empreinte = qFromBigEndian<qint32>(entete.constData() + 68);
  return marque;
}

PreparationDonnees preparerDonneesJoueur(const Emplacement& emplacement) {
  PreparationDonnees resultat;
  if (!emplacement.separe()) return resultat;
  // The last character is taken off because the paths below add their own « / ».
  const QString installes = cheminDonneesDe(emplacement.programme).chopped(1);
  const QString joueur = cheminDonneesDe(emplacement.donnees).chopped(1);
  if (!QDir().mkpath(joueur)) {
    resultat.avertissements << QStringLiteral(
                                   "Le dossier de vos données n'a pas pu être créé :\n%1\n\n"
                                   "Quelvane continue, mais ses bases de données ne pourront pas s'ouvrir.")
                                   .arg(natif(joueur));
    return resultat;
  }

  // True when Sorts.mdb has just been copied: the player then has the installed data and there is
  // nothing to announce.
  bool copieFaite = false;
  for (const data::Fichier base : data::fichiersDeDonnees()) {
    const QString nom = data::nomFichier(base);
    const QString source = installes + u'/' + nom, cible = joueur + u'/' + nom;
    if (QFileInfo::exists(cible) || !QFileInfo::exists(source)) continue;  // absente partout : l'ouverture le dira
    if (const auto erreur = copierSansRemplacer(source, cible)) {
      if (QFileInfo::exists(cible)) continue;  // faite entre-temps par une autre copie du programme
      resultat.avertissements << QStringLiteral("La base %1 n'a pas pu être copiée dans %2 (%3).")
                                     .arg(nom, natif(joueur), *erreur);
    } else if (nom == u"Sorts.mdb") {
      copieFaite = true;
    }
  }
  suivreModeles(installes, joueur, resultat.avertissements);
  QDir().mkpath(dossierImpressionsDe(emplacement.donnees));  // sinon fait à la première feuille enregistrée

  // Données de référence : une installation plus récente et différente de ce d'où vient la copie du joueur.
  const QString copieJoueur = joueur + QStringLiteral("/Sorts.mdb");
  const auto installee = lireMarque(installes + QStringLiteral("/Sorts.mdb"));
  const auto sienne = lireMarque(copieJoueur);
  // A higher version alone is not enough, since a new program may carry the same data. Installed
  // 12 with fingerprint 77 against 11 with 77 stays silent; 12 with 80 against 11 with 77 is
  // announced.
  if (!copieFaite && installee && sienne && installee->version > sienne->version &&
      installee->empreinte != sienne->empreinte) {
    const QString retenue = emplacement.donnees + u'/' + kFichierAnnonce;
    QFile dejaDite(retenue);
    const QByteArray marque = texteMarque(*installee);
    // The file holds the last mark announced, so each installed mark is announced once and a
    // different one speaks again.
    if (!dejaDite.open(QIODevice::ReadOnly) || dejaDite.readAll() != marque) {
      // Closed before being rewritten, since Windows can refuse to replace a file that is still
      // open.
      dejaDite.close();
      resultat.annonce = texteAnnonceReference(copieJoueur);
      // The closing promise would be untrue if the mark could not be saved. It is found by its
      // exact wording, so this sentence and the one in texteAnnonceReference must change together.
      if (const auto echec = data::ecrireSurement(retenue, data::SiPresent::Remplacer, marque))
        resultat.annonce.replace(QStringLiteral("Ce message ne sera plus affiché."),
                                 QStringLiteral("Quelvane n'a pas pu noter ce message (%1) : il reviendra au "
                                                "prochain lancement.")
                                     .arg(*echec));
    }
  }
  return resultat;
}

}  // namespace quelvane::ui
