#include "data/Verification.h"

#include <QDir>

#include <sqlite3.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace quelvane::data {

struct VerificationEnFond::Etat {
  std::thread fil;
  std::mutex verrou;
  sqlite3* encours = nullptr;  // la connexion en train de vérifier, pour l'interrompre
  std::atomic<bool> arret{false};
};

namespace {

QString texteEndommage(const QString& chemin, const QString& detail) {
  return QStringLiteral("le fichier de données « ") + QDir::toNativeSeparators(chemin) +
         QStringLiteral(" » est endommagé : ") + detail;
}

// Vérifie sur la connexion donnée ; rend le texte à dire, vide pour un fichier sain ou une
// vérification interrompue.
QString verifierSur(sqlite3* db, const QString& chemin, const std::atomic<bool>* arret) {
  sqlite3_stmt* requete = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(20)", -1, &requete, nullptr);
  QStringList problemes;
  if (rc == SQLITE_OK) rc = SQLITE_ROW;
  while (rc == SQLITE_ROW && (rc = sqlite3_step(requete)) == SQLITE_ROW) {
    const auto* texte = reinterpret_cast<const char*>(sqlite3_column_text(requete, 0));
    const QString ligne = QString::fromUtf8(texte ? texte : "");
    if (ligne != u"ok") problemes << ligne;
  }
  const QString erreur = QString::fromUtf8(sqlite3_errmsg(db));
  sqlite3_finalize(requete);
  if (arret && arret->load()) return {};
  // Seul un fichier abîmé compte ; un fichier occupé, disparu ou une vérification interrompue ne disent
  // rien de son état (la connexion du programme, elle, est ouverte).
  const int genre = rc & 0xff;
  if ((genre == SQLITE_CORRUPT || genre == SQLITE_NOTADB) && problemes.isEmpty()) problemes << erreur;
  if (problemes.isEmpty()) return {};
  return texteEndommage(chemin, problemes.mid(0, 3).join(QStringLiteral(" ; ")));
}

QString verifierFichier(const QString& chemin, VerificationEnFond::Signalement* signalement,
                        std::mutex* verrou, sqlite3** encours, const std::atomic<bool>* arret) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(chemin.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  QString texte;
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, 2000);
    if (verrou) {
      std::lock_guard garde(*verrou);
      *encours = db;
    }
    texte = verifierSur(db, chemin, arret);
    if (verrou) {
      std::lock_guard garde(*verrou);
      *encours = nullptr;
    }
  }
  sqlite3_close_v2(db);
  if (!texte.isEmpty() && signalement && *signalement) (*signalement)(chemin, texte);
  return texte;
}

}  // namespace

VerificationEnFond::VerificationEnFond() : etat_(std::make_unique<Etat>()) {}

VerificationEnFond::~VerificationEnFond() { arreter(); }

void VerificationEnFond::lancer(const QStringList& chemins, Signalement signalement) {
  arreter();
  etat_->arret = false;
  Etat* e = etat_.get();
  e->fil = std::thread([e, chemins, signalement = std::move(signalement)]() mutable {
    for (const QString& chemin : chemins) {
      if (e->arret) return;
      verifierFichier(chemin, &signalement, &e->verrou, &e->encours, &e->arret);
    }
  });
}

void VerificationEnFond::arreter() {
  etat_->arret = true;
  {
    std::lock_guard garde(etat_->verrou);
    if (etat_->encours) sqlite3_interrupt(etat_->encours);
  }
  attendre();
}

void VerificationEnFond::attendre() {
  if (etat_->fil.joinable()) etat_->fil.join();
}

QString VerificationEnFond::verifier(const QString& chemin) {
  return verifierFichier(chemin, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace quelvane::data
