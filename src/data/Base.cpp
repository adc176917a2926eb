#include "data/Base.h"

#include "data/Francais.h"
#include "data/Moteur.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quelvane::data {

QString texteDe(const std::exception& e) { return QString::fromUtf8(e.what()); }


ErreurBase::ErreurBase(const QString& texte, int code, QString chemin)
    : std::runtime_error(texte.toStdString()), texte_(texte), code_(code), chemin_(std::move(chemin)) {}

ErreurBase::ErreurBase(const QString& texte, GenreErreur genre, QString chemin)
    : std::runtime_error(texte.toStdString()), texte_(texte), chemin_(std::move(chemin)), genrePose_(genre) {}

bool texteValide(const QString& texte) {
  // Presque tout texte n'a aucune moitié de caractère : un passage simple le montre, sans décoder
  // chaque caractère ; sinon, la vérification complète dit si les moitiés vont par paires.
  const char16_t* unites = QStringView(texte).utf16();
  bool moitie = false;
  for (qsizetype i = 0; i < texte.size(); ++i) moitie |= (unites[i] & 0xF800) == 0xD800;
  return !moitie || texte.isValidUtf16();
}

GenreErreur genreErreur(int codeMoteur, const QString& chemin) {
  switch (codeMoteur & 0xff) {
    case SQLITE_CANTOPEN: {
      // « unable to open database file » : absent, ou présent mais qu'on ne peut ni lire ni écrire
      // (un dossier à sa place, des droits qui manquent, un journal qui ne peut pas être créé).
      if (chemin.isEmpty()) return GenreErreur::Autre;
      const QFileInfo fichier(chemin);
      // Un dossier qu'on ne peut pas traverser cache le fichier sans qu'il manque : seul ENOENT dit absent.
      if (struct stat etat {}; ::stat(QFile::encodeName(chemin).constData(), &etat) != 0)
        return errno == ENOENT || errno == ENOTDIR ? GenreErreur::FichierAbsent : GenreErreur::LectureSeule;
      if (!fichier.isFile()) return GenreErreur::PasUneBase;
      return GenreErreur::LectureSeule;
    }
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return GenreErreur::PasUneBase;
    case SQLITE_READONLY:
    case SQLITE_PERM:
      // Le fichier déplacé ou supprimé sous la connexion : rien à voir avec des droits.
      if (codeMoteur == SQLITE_READONLY_DBMOVED) return GenreErreur::FichierAbsent;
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

ErreurBase erreurDe(sqlite3* db, const QString& chemin) {
  return ErreurBase(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db), chemin);
}

bool Base::dansUneTransaction() { return sqlite3_get_autocommit(moteur_->getHandle()) == 0; }

namespace {

ErreurBase erreurMoteur(const std::exception& e, const QString& chemin) {
  int code = 0;
  if (const auto* moteur = dynamic_cast<const SQLite::Exception*>(&e)) code = moteur->getExtendedErrorCode();
  if (code < 0) code = 0;  // SQLiteCpp met -1 pour ses propres erreurs
  return ErreurBase(texteDe(e), code, chemin);
}

}  // namespace

// Ce que la base garde entre deux requêtes : les requêtes préparées, par texte, et les clés de l'ordre
// français des textes qu'une requête compare (vidées à la fin de chaque requête : une clé par valeur
// et par requête, jamais une comparaison du collateur par paire).
struct Base::Interne {
  struct Preparee {
    sqlite3_stmt* stmt = nullptr;
    bool enService = false;
  };
  struct Hachage {
    using is_transparent = void;
    std::size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
  };
  // Cherchées par le texte lui-même, sans en faire une copie à chaque requête.
  std::unordered_map<std::string, Preparee, Hachage, std::equal_to<>> preparees;
  std::unordered_map<std::string, QByteArray, Hachage, std::equal_to<>> cles;

  void finaliser() {
    for (auto& [sql, p] : preparees) sqlite3_finalize(p.stmt);
    preparees.clear();
  }

  const QByteArray& cle(std::string_view texte) {
    auto trouve = cles.find(texte);
    if (trouve == cles.end())
      trouve = cles.emplace(std::string(texte),
                            cleFrancaiseOctets(QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()))))
                   .first;
    return trouve->second;
  }
};

namespace {

constexpr std::size_t kPrepareesGardees = 64;
// Essais d'une lecture bloquée par un autre programme, chacun après le délai d'attente du moteur.
constexpr int kEssaisLecture = 3;

std::string_view vue8(const void* texte, int octets) {
  return {static_cast<const char*>(texte), static_cast<std::size_t>(octets)};
}

int comparerSansCasse(void*, int n1, const void* s1, int n2, const void* s2) {
  return comparerSansCasseUtf8(vue8(s1, n1), vue8(s2, n2));
}

int comparerOrdreFrancais(void* interne, int n1, const void* s1, int n2, const void* s2) {
  const std::string_view a = vue8(s1, n1), b = vue8(s2, n2);
  if (a == b) return 0;
  auto* i = static_cast<Base::Interne*>(interne);
  const QByteArray& ca = i->cle(a);
  const int c = ca.compare(i->cle(b));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void nomMotif(sqlite3_context* contexte, int, sqlite3_value** arguments) {
  const unsigned char* nom = sqlite3_value_text(arguments[0]);
  const int octetsNom = sqlite3_value_bytes(arguments[0]);
  const unsigned char* motif = sqlite3_value_text(arguments[1]);
  const int octetsMotif = sqlite3_value_bytes(arguments[1]);
  if (nom == nullptr || motif == nullptr) {
    sqlite3_result_null(contexte);
    return;
  }
  sqlite3_result_int(contexte, correspondAuMotifUtf8(vue8(nom, octetsNom), vue8(motif, octetsMotif)) ? 1 : 0);
}

void enregistrerFonctions(sqlite3* db, Base::Interne* interne) {
  // Un "nom" entre guillemets qui ne désigne aucun champ doit être une erreur, pas un texte.
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  // En UTF-8, l'encodage des fichiers : le moteur n'a rien à convertir avant chaque comparaison.
  sqlite3_create_collation_v2(db, "FR_NOCASE", SQLITE_UTF8, nullptr, comparerSansCasse, nullptr);
  sqlite3_create_collation_v2(db, "FR", SQLITE_UTF8, interne, comparerOrdreFrancais, nullptr);
  sqlite3_create_function_v2(db, "NOM_MOTIF", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nomMotif,
                             nullptr, nullptr, nullptr);
}

// Pourquoi ce fichier ne pourra pas être écrit, en français ; rien s'il le peut.
std::optional<QString> refusEcriture(const QString& chemin, bool baseEnLectureSeule) {
  const QFileInfo fichier(chemin);
  if (!fichier.isFile()) return baseEnLectureSeule ? std::optional(QStringLiteral("la base est en lecture seule"))
                                                   : std::nullopt;
  const QString dossier = QDir::toNativeSeparators(fichier.absolutePath());
  // Un essai réel : les droits affichés ne disent rien d'un système de fichiers monté en lecture seule.
  QTemporaryFile essai(fichier.absolutePath() + QStringLiteral("/.quelvane-essai-XXXXXX"));
  if (!essai.open())
    return QStringLiteral("le dossier « ") + dossier +
           QStringLiteral(" » ne peut pas être écrit : le programme ne pourrait rien y enregistrer (") +
           essai.errorString() + u')';
  essai.close();
  if (baseEnLectureSeule || !fichier.isWritable())
    return QStringLiteral("le fichier « ") + QDir::toNativeSeparators(fichier.absoluteFilePath()) +
           QStringLiteral(" » est en lecture seule : le programme ne pourrait rien y enregistrer");
  return std::nullopt;
}

}  // namespace

Requete::Requete(Base& base, const QString& sql) : base_(base) {
  const QByteArray texte = sql.toUtf8();
  Base::Interne& interne = *base.interne_;
  const std::string_view cle(texte.constData(), static_cast<std::size_t>(texte.size()));
  if (auto trouve = interne.preparees.find(cle); trouve != interne.preparees.end() && !trouve->second.enService) {
    stmt_ = trouve->second.stmt;
    trouve->second.enService = true;
    enService_ = &trouve->second.enService;
    return;
  }
  sqlite3* db = base.moteur_->getHandle();
  const int r = sqlite3_prepare_v3(db, texte.constData(), static_cast<int>(texte.size()), SQLITE_PREPARE_PERSISTENT,
                                   &stmt_, nullptr);
  if (r != SQLITE_OK) {
    const ErreurBase erreur = erreurDe(db, base.chemin());
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    throw erreur;
  }
  if (stmt_ == nullptr) throw ErreurBase(QStringLiteral("requête vide"));
  if (!interne.preparees.contains(cle)) {
    if (interne.preparees.size() >= kPrepareesGardees) {
      // Cache plein : on oublie celles qui ne servent pas en ce moment.
      for (auto it = interne.preparees.begin(); it != interne.preparees.end();) {
        if (it->second.enService) {
          ++it;
        } else {
          sqlite3_finalize(it->second.stmt);
          it = interne.preparees.erase(it);
        }
      }
    }
    const auto place = interne.preparees.emplace(std::string(cle), Base::Interne::Preparee{stmt_, true}).first;
    enService_ = &place->second.enService;
  }
}

Requete::~Requete() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  Base::Interne& interne = *base_.interne_;
  if (!interne.cles.empty()) interne.cles.clear();
  if (!enService_) {
    sqlite3_finalize(stmt_);
    return;
  }
  *enService_ = false;
}

int lierValeur(sqlite3_stmt* stmt, int index, const QVariant& v, QByteArray* tenu) {
  if (v.isNull()) return sqlite3_bind_null(stmt, index);
  switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return sqlite3_bind_double(stmt, index, v.toDouble());
    default: {
      // Un texte se lit sur place, sans copie de la valeur ; les autres types sont convertis.
      QString converti;
      const QString& texte =
          v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData()) : (converti = v.toString());
      // Converti, un demi-caractère deviendrait « ? » : le texte est refusé, jamais changé.
      if (!texteValide(texte)) throw ErreurBase(kTexteInvalide, GenreErreur::TexteInvalide);
      if (tenu) {
        *tenu = texte.toUtf8();
        return sqlite3_bind_text64(stmt, index, tenu->constData(), static_cast<sqlite3_uint64>(tenu->size()),
                                   SQLITE_STATIC, SQLITE_UTF8);
      }
      const QByteArray t = texte.toUtf8();
      return sqlite3_bind_text64(stmt, index, t.constData(), static_cast<sqlite3_uint64>(t.size()), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
    }
  }
}

void Requete::lier(const Parametres& parametres) {
  // Les textes d'une liaison précédente restent jusqu'à ce que chaque place soit reprise : le moteur
  // ne les lit qu'au pas suivant.
  if (textes_.size() < static_cast<std::size_t>(parametres.size())) textes_.resize(static_cast<std::size_t>(parametres.size()));
  for (int i = 0; i < parametres.size(); ++i)
    if (lierValeur(stmt_, i + 1, parametres[i], &textes_[static_cast<std::size_t>(i)]) != SQLITE_OK)
      throw erreurDe(sqlite3_db_handle(stmt_), base_.chemin());
}

bool Requete::pas() {
  sqlite3* db = sqlite3_db_handle(stmt_);
  int r = sqlite3_step(stmt_);
  // Une lecture que bloque un autre programme est reprise : chaque essai attend déjà le délai du
  // moteur. Avant toute ligne seulement : rien n'est alors à moitié lu.
  for (int essai = 1; (r == SQLITE_BUSY || r == SQLITE_LOCKED) && essai < kEssaisLecture && !ligneRendue_ &&
                      sqlite3_stmt_readonly(stmt_);
       ++essai) {
    sqlite3_reset(stmt_);
    r = sqlite3_step(stmt_);
  }
  if (r == SQLITE_ROW) {
    ligneRendue_ = true;
    return true;
  }
  if (r == SQLITE_DONE) return false;
  throw erreurDe(db, base_.chemin());
}

QVariant Requete::colonne(int i) const {
  switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
      return QVariant::fromValue<qlonglong>(sqlite3_column_int64(stmt_, i));
    case SQLITE_FLOAT:
      return sqlite3_column_double(stmt_, i);
    case SQLITE_TEXT: {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
      return QString::fromUtf8(t, sqlite3_column_bytes(stmt_, i));
    }
    case SQLITE_BLOB: {
      const auto* b = static_cast<const char*>(sqlite3_column_blob(stmt_, i));
      return QByteArray(b, sqlite3_column_bytes(stmt_, i));
    }
    default:
      return {};
  }
}

namespace {
std::atomic<quint64> derniereConnexion{0};
}

Base::Base(QString chemin, std::unique_ptr<SQLite::Database> moteur)
    : chemin_(std::move(chemin)), numero_(++derniereConnexion), moteur_(std::move(moteur)) {}

Base::~Base() {
  // Les requêtes gardées d'abord : une connexion ne se ferme pas sous une requête préparée.
  if (interne_) interne_->finaliser();
  moteur_.reset();
}

std::unique_ptr<Base> Base::ouvrir(const QString& chemin, Acces acces) {
  // Le compte de la mémoire du moteur prend un verrou commun à chaque allocation : deux connexions qui
  // écrivent sur deux fils (un import) s'y attendraient l'une l'autre. Le programme ne le lit jamais. À
  // régler avant la première connexion ; plus tard, le moteur le refuse sans dommage.
  static const int sansCompteMemoire = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  static_cast<void>(sansCompteMemoire);
  try {
    // Un fichier vide s'ouvrirait comme une base sans table : l'erreur viendrait plus tard, sans nom.
    if (const QFileInfo fichier(chemin); fichier.isFile() && fichier.size() == 0)
      throw ErreurBase(QStringLiteral("le fichier est vide (0 octet) : ce n'est pas une base de données"),
                       GenreErreur::PasUneBase, chemin);
    const int drapeaux = acces == Acces::Lecture ? SQLite::OPEN_READONLY : SQLite::OPEN_READWRITE;
    auto interne = std::make_unique<Interne>();
    auto moteur = std::make_unique<SQLite::Database>(chemin.toStdString(), drapeaux, 2000);
    enregistrerFonctions(moteur->getHandle(), interne.get());
    // Le moteur n'ouvre vraiment le fichier qu'à la première lecture : on la fait tout de suite,
    // pour qu'un fichier abîmé ou qui n'est pas une base soit signalé à l'ouverture.
    moteur->execAndGet("SELECT count(*) FROM sqlite_master");
    if (acces == Acces::LectureEcriture) {
      // Une base qu'on ne pourra pas écrire est refusée dès l'ouverture plutôt qu'à la première
      // sauvegarde ; la transaction vide n'écrit rien dans le fichier.
      // Le moteur écrit son journal à côté du fichier : un dossier qu'on ne peut pas écrire se dit
      // comme tel, et non comme une base en lecture seule.
      if (const auto refus = refusEcriture(chemin, sqlite3_db_readonly(moteur->getHandle(), "main") == 1))
        throw ErreurBase(*refus, SQLITE_READONLY, chemin);
      moteur->exec("BEGIN IMMEDIATE");
      moteur->exec("ROLLBACK");
    }
    std::unique_ptr<Base> base(new Base(chemin, std::move(moteur)));
    base->interne_ = std::move(interne);
    return base;
  } catch (const ErreurBase& e) {
    if (e.code() == 0) throw ErreurBase(e.texte() + QStringLiteral(" (") + chemin + QStringLiteral(")"), e.genre(), chemin);
    throw ErreurBase(e.texte() + QStringLiteral(" (") + chemin + QStringLiteral(")"), e.code(), chemin);
  } catch (const std::exception& e) {
    const ErreurBase erreur = erreurMoteur(e, chemin);
    throw ErreurBase(erreur.texte() + QStringLiteral(" (") + chemin + QStringLiteral(")"), erreur.code(), chemin);
  }
}

bool Base::aLesChamps(const QString& nomTable, const QStringList& champs) {
  sqlite3* db = moteur_->getHandle();
  const QByteArray table = nomTable.toUtf8();
  // Sans nom de champ, le moteur dit seulement si la table existe.
  if (sqlite3_table_column_metadata(db, "main", table.constData(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr) != SQLITE_OK)
    return false;
  for (const QString& champ : champs)
    if (sqlite3_table_column_metadata(db, "main", table.constData(), champ.toUtf8().constData(), nullptr, nullptr,
                                      nullptr, nullptr, nullptr) != SQLITE_OK)
      return false;
  return true;
}

QString Base::identifiant(const QString& nom) {
  QString echappe = nom;
  echappe.replace(u'"', QStringLiteral("\"\""));
  return u'"' + echappe + u'"';
}

Enregistrements Base::table(const QString& nomTable) { return selection(nomTable, {}); }

Enregistrements Base::selection(const QString& nomTable, const QString& condition, const Parametres& parametres,
                    const QString& ordre) {
  QString sql = QStringLiteral("SELECT rowid, * FROM ") + identifiant(nomTable);
  if (!condition.isEmpty()) sql += QStringLiteral(" WHERE ") + condition;
  if (!ordre.isEmpty()) sql += QStringLiteral(" ORDER BY ") + ordre;
  Enregistrements jeu;
  jeu.base_ = this;
  jeu.table_ = nomTable;
  Requete requete(*this, sql);
  requete.lier(parametres);
  jeu.charger(requete, true);
  return jeu;
}

Enregistrements Base::ligne(const QString& nomTable, qint64 rowid) {
  return selection(nomTable, QStringLiteral("rowid = ?1"), {QVariant::fromValue<qlonglong>(rowid)});
}

Enregistrements Base::requete(const QString& sql, const Parametres& parametres) {
  Enregistrements jeu;
  jeu.base_ = this;
  Requete requete(*this, sql);
  requete.lier(parametres);
  jeu.charger(requete, false);
  return jeu;
}

int Base::executer(const QString& sql, const Parametres& parametres) {
  Requete requete(*this, sql);
  requete.lier(parametres);
  while (requete.pas()) {
  }
  return sqlite3_changes(moteur_->getHandle());
}

QVariant Base::valeur(const QString& sql, const Parametres& parametres) {
  Requete requete(*this, sql);
  requete.lier(parametres);
  if (!requete.pas()) return {};
  return requete.colonne(0);
}

void Base::lectures(const std::function<void()>& travail) {
  sqlite3* db = moteur_->getHandle();
  if (!sqlite3_get_autocommit(db)) {
    travail();
    return;
  }
  executer(QStringLiteral("BEGIN"));
  try {
    travail();
  } catch (...) {
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
  // Rien n'a été écrit, sauf si le travail l'a fait lui-même : on valide, comme transaction().
  if (!sqlite3_get_autocommit(db)) executer(QStringLiteral("COMMIT"));
}

void Base::parcourir(const QString& sql, const Parametres& parametres,
                     const std::function<void(const QVariantList& valeurs)>& ligne) {
  Requete requete(*this, sql);
  requete.lier(parametres);
  const int n = requete.colonnes();
  QVariantList valeurs(n);
  while (requete.pas()) {
    for (int c = 0; c < n; ++c) valeurs[c] = requete.colonne(c);
    ligne(valeurs);
  }
}

void Base::transaction(const std::function<void()>& travail) {
  sqlite3* db = moteur_->getHandle();
  if (!sqlite3_get_autocommit(db)) {
    // Dans une transaction déjà ouverte : un point de reprise, pour que ce travail-ci soit entier ou
    // rien, et que celle qui l'englobe décide de la validation.
    executer(QStringLiteral("SAVEPOINT quelvane_travail"));
    try {
      travail();
    } catch (...) {
      sqlite3_exec(db, "ROLLBACK TO quelvane_travail; RELEASE quelvane_travail", nullptr, nullptr, nullptr);
      throw;
    }
    executer(QStringLiteral("RELEASE quelvane_travail"));
    return;
  }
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
