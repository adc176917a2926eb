#include "data/Base.h"

#include "data/Francais.h"
#include "data/Moteur.h"

#include <QFileInfo>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace quelvane::data {

namespace moteur {

QString texteDe(const std::exception& e) { return QString::fromUtf8(e.what()); }

void lier(SQLite::Statement& requete, const Parametres& parametres) {
  for (int i = 0; i < parametres.size(); ++i) {
    const QVariant& v = parametres[i];
    const int index = i + 1;
    if (v.isNull()) {
      requete.bind(index);
      continue;
    }
    switch (v.typeId()) {
      case QMetaType::Bool:
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
        requete.bind(index, static_cast<int64_t>(v.toLongLong()));
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        requete.bind(index, v.toDouble());
        break;
      default:
        requete.bind(index, v.toString().toStdString());
        break;
    }
  }
}

QVariant lireColonne(const SQLite::Column& colonne) {
  switch (colonne.getType()) {
    case SQLITE_INTEGER:
      return QVariant::fromValue<qlonglong>(colonne.getInt64());
    case SQLITE_FLOAT:
      return colonne.getDouble();
    case SQLITE_TEXT:
      return QString::fromUtf8(colonne.getText(), colonne.getBytes());
    case SQLITE_BLOB:
      return QByteArray(static_cast<const char*>(colonne.getBlob()), colonne.getBytes());
    default:
      return {};
  }
}

}  // namespace moteur

using moteur::texteDe;

ErreurBase::ErreurBase(const QString& texte, int code, QString chemin)
    : std::runtime_error(texte.toStdString()), texte_(texte), code_(code), chemin_(std::move(chemin)) {}

GenreErreur genreErreur(int codeMoteur, const QString& chemin) {
  switch (codeMoteur & 0xff) {
    case SQLITE_CANTOPEN: {
      // « unable to open database file » : absent, ou présent mais qu'on ne peut ni lire ni écrire
      // (un dossier à sa place, des droits qui manquent, un journal qui ne peut pas être créé).
      if (chemin.isEmpty()) return GenreErreur::Autre;
      const QFileInfo fichier(chemin);
      if (!fichier.exists()) return GenreErreur::FichierAbsent;
      if (!fichier.isFile()) return GenreErreur::PasUneBase;
      return GenreErreur::LectureSeule;
    }
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return GenreErreur::PasUneBase;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return GenreErreur::LectureSeule;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return GenreErreur::Verrouillee;
    case SQLITE_FULL:
      return GenreErreur::DisquePlein;
    default:
      return GenreErreur::Autre;
  }
}

namespace {

// L'erreur du moteur avec son code étendu, rattachée au fichier de la base.
ErreurBase erreurMoteur(const std::exception& e, const QString& chemin) {
  int code = 0;
  if (const auto* moteur = dynamic_cast<const SQLite::Exception*>(&e)) code = moteur->getExtendedErrorCode();
  if (code < 0) code = 0;  // SQLiteCpp met -1 pour ses propres erreurs
  return ErreurBase(texteDe(e), code, chemin);
}

}  // namespace

namespace {

QStringView vue(const void* texte, int octets) {
  return QStringView(static_cast<const char16_t*>(texte), octets / 2);
}

int comparerSansCasse(void*, int n1, const void* s1, int n2, const void* s2) {
  return vue(s1, n1).compare(vue(s2, n2), Qt::CaseInsensitive);
}

int comparerOrdreFrancais(void*, int n1, const void* s1, int n2, const void* s2) {
  return comparerFrancais(vue(s1, n1), vue(s2, n2));
}

void nomMotif(sqlite3_context* contexte, int, sqlite3_value** arguments) {
  const void* nom = sqlite3_value_text16(arguments[0]);
  const int octetsNom = sqlite3_value_bytes16(arguments[0]);
  const void* motif = sqlite3_value_text16(arguments[1]);
  const int octetsMotif = sqlite3_value_bytes16(arguments[1]);
  if (nom == nullptr || motif == nullptr) {
    sqlite3_result_null(contexte);
    return;
  }
  sqlite3_result_int(contexte, correspondAuMotif(vue(nom, octetsNom), vue(motif, octetsMotif)) ? 1 : 0);
}

void enregistrerFonctions(sqlite3* db) {
  // Un "nom" entre guillemets qui ne désigne aucun champ doit être une erreur, pas un texte.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  sqlite3_create_collation_v2(db, "FR_NOCASE", SQLITE_UTF16, nullptr, comparerSansCasse, nullptr);
  sqlite3_create_collation_v2(db, "FR", SQLITE_UTF16, nullptr, comparerOrdreFrancais, nullptr);
  sqlite3_create_function_v2(db, "NOM_MOTIF", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, nomMotif,
                             nullptr, nullptr, nullptr);
}

}  // namespace

Base::Base(QString chemin, std::unique_ptr<SQLite::Database> moteur)
    : chemin_(std::move(chemin)), moteur_(std::move(moteur)) {}

Base::~Base() = default;

std::unique_ptr<Base> Base::ouvrir(const QString& chemin, Acces acces) {
  try {
    const int drapeaux = acces == Acces::Lecture ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE;
    auto moteur = std::make_unique<SQLite::Database>(chemin.toStdString(), drapeaux, 2000);
    enregistrerFonctions(moteur->getHandle());
    // Le moteur n'ouvre vraiment le fichier qu'à la première lecture : on la fait tout de suite,
    // pour qu'un fichier abîmé ou qui n'est pas une base soit signalé à l'ouverture.
    moteur->execAndGet("SELECT count(*) FROM sqlite_master");
    if (acces == Acces::LectureEcriture) {
      // Une base qu'on ne pourra pas écrire est refusée dès l'ouverture plutôt qu'à la première
      // sauvegarde ; la transaction vide n'écrit rien dans le fichier.
      if (sqlite3_db_readonly(moteur->getHandle(), "main") == 1)
        throw ErreurBase(QStringLiteral("attempt to write a readonly database"), SQLITE_READONLY, chemin);
      moteur->exec("BEGIN IMMEDIATE");
      moteur->exec("ROLLBACK");
    }
    return std::unique_ptr<Base>(new Base(chemin, std::move(moteur)));
  } catch (const ErreurBase& e) {
    throw ErreurBase(e.texte() + QStringLiteral(" (") + chemin + QStringLiteral(")"), e.code(), chemin);
  } catch (const std::exception& e) {
    const ErreurBase erreur = erreurMoteur(e, chemin);
    throw ErreurBase(erreur.texte() + QStringLiteral(" (") + chemin + QStringLiteral(")"), erreur.code(), chemin);
  }
}

QString Base::identifiant(const QString& nom) {
  QString echappe = nom;
  echappe.replace(u'"', QStringLiteral("\"\""));
  return u'"' + echappe + u'"';
}

Jeu Base::table(const QString& nomTable) { return selection(nomTable, {}); }

Jeu Base::selection(const QString& nomTable, const QString& condition, const Parametres& parametres,
                    const QString& ordre) {
  QString sql = QStringLiteral("SELECT rowid, * FROM ") + identifiant(nomTable);
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  if (!ordre.isEmpty()) sql += QStringLiteral(" ORDER BY ") + ordre;
  Jeu jeu;
  jeu.base_ = this;
  jeu.table_ = nomTable;
  try {
    SQLite::Statement requete(*moteur_, sql.toStdString());
    moteur::lier(requete, parametres);
    jeu.charger(requete, true);
  } catch (const std::exception& e) {
    throw erreurMoteur(e, chemin_);
  }
  return jeu;
}

Jeu Base::ligne(const QString& nomTable, qint64 rowid) {
  return selection(nomTable, QStringLiteral("rowid = ?1"), {QVariant::fromValue<qlonglong>(rowid)});
}

Jeu Base::requete(const QString& sql, const Parametres& parametres) {
  Jeu jeu;
  jeu.base_ = this;
  try {
    SQLite::Statement requete(*moteur_, sql.toStdString());
    moteur::lier(requete, parametres);
    jeu.charger(requete, false);
  } catch (const std::exception& e) {
    throw erreurMoteur(e, chemin_);
  }
  return jeu;
}

int Base::executer(const QString& sql, const Parametres& parametres) {
  try {
    SQLite::Statement requete(*moteur_, sql.toStdString());
    moteur::lier(requete, parametres);
    return requete.exec();
  } catch (const std::exception& e) {
    throw erreurMoteur(e, chemin_);
  }
}

QVariant Base::valeur(const QString& sql, const Parametres& parametres) {
  try {
    SQLite::Statement requete(*moteur_, sql.toStdString());
    moteur::lier(requete, parametres);
    if (!requete.executeStep()) return {};
    return moteur::lireColonne(requete.getColumn(0));
  } catch (const std::exception& e) {
    throw erreurMoteur(e, chemin_);
  }
}

void Base::transaction(const std::function<void()>& travail) {
  try {
    SQLite::Transaction transaction(*moteur_);
    travail();
    transaction.commit();
  } catch (const ErreurBase&) {
    throw;
  } catch (const SQLite::Exception& e) {
    throw erreurMoteur(e, chemin_);
  }
}

}  // namespace quelvane::data
