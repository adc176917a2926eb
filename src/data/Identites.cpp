#include "data/Identites.h"


#include <QUuid>

#include <cmath>

namespace quelvane::data {

QString texteGenre(GenreFiche genre) {
  switch (genre) {
    case GenreFiche::Mage:
      return QStringLiteral("Mage");
    case GenreFiche::Pretre:
      return QStringLiteral("Prêtre");
    case GenreFiche::Divinite:
      return QStringLiteral("Divinité");
    case GenreFiche::Specialiste:
      return QStringLiteral("Spécialiste");
    case GenreFiche::Lanceur:
      return QStringLiteral("Lanceur");
    case GenreFiche::Livre:
      return QStringLiteral("Livre");
    case GenreFiche::Profil:
      return QStringLiteral("Profil");
  }
  return {};
}

namespace {
constexpr QChar kSeparateurCle(0x1f);  // aucun nom ne le contient
}

QString cleDe(const QStringList& parties) { return parties.join(kSeparateurCle); }

QString cleSort(const QString& nom, const QString& ecoleOuSphere, const QVariant& niveau) {
  // Le niveau écrit sans dépendre de la langue de la machine ni du type rangé (1, 1.0, "1").
  bool nombre = false;
  const double valeur = niveau.toDouble(&nombre);
  // Un niveau entier (presque tous) s'écrit comme 'g' à 15 chiffres l'écrirait, sans son calcul
  // général, que l'import fait pour des dizaines de milliers de sorts.
  const bool entier = nombre && valeur == std::trunc(valeur) && std::abs(valeur) < 1e15;
  const QString texte = !nombre ? niveau.toString()
                        : entier ? QString::number(static_cast<qint64>(valeur))
                                 : QString::number(valeur, 'g', 15);
  // Comme cleDe, sans la liste intermédiaire.
  QString cle;
  cle.reserve(nom.size() + ecoleOuSphere.size() + texte.size() + 2);
  cle.append(nom).append(kSeparateurCle).append(ecoleOuSphere).append(kSeparateurCle).append(texte);
  return cle;
}

QString cleSpecialiste(const QString& divinite, const QString& nom) { return cleDe({divinite, nom}); }

Identites::Identites(Base& connexion, const QString& schema)
    : base_(connexion),
      table_(schema + QStringLiteral(".Identite")),
      adoption_(QStringLiteral("INSERT OR REPLACE INTO ") + table_ + QStringLiteral(" (Genre, Uid, Cle) VALUES (?1, ?2, ?3)")) {}

std::optional<QString> Identites::uidExistant(GenreFiche genre, const QString& cle) {
  const QVariant uid = base_.valeur(QStringLiteral("SELECT Uid FROM ") + table_ + QStringLiteral(" WHERE Genre = ?1 AND Cle = ?2"),
                                    {texteGenre(genre), cle});
  if (uid.isNull()) return std::nullopt;
  return uid.toString();
}

QString Identites::uid(GenreFiche genre, const QString& cle) {
  if (auto existant = uidExistant(genre, cle)) return *existant;
  const QString nouveau = QUuid::createUuid().toString(QUuid::WithoutBraces);
  base_.executer(QStringLiteral("INSERT INTO ") + table_ + QStringLiteral(" (Genre, Uid, Cle) VALUES (?1, ?2, ?3)"),
                 {texteGenre(genre), nouveau, cle});
  return nouveau;
}

QHash<QString, QString> Identites::cles(GenreFiche genre) {
  QHash<QString, QString> cles;
  base_.parcourir(QStringLiteral("SELECT Uid, Cle FROM ") + table_ + QStringLiteral(" WHERE Genre = ?1"), {texteGenre(genre)},
                  [&](const QVariantList& v) { cles.insert(v[0].toString(), v[1].toString()); });
  return cles;
}

std::optional<QString> Identites::cle(GenreFiche genre, const QString& uid) {
  const QVariant cle = base_.valeur(QStringLiteral("SELECT Cle FROM ") + table_ + QStringLiteral(" WHERE Genre = ?1 AND Uid = ?2"),
                                    {texteGenre(genre), uid});
  if (cle.isNull()) return std::nullopt;
  return cle.toString();
}

void Identites::adopter(GenreFiche genre, const QString& cle, const QString& uid) {
  // REPLACE ôte d'abord toute ligne qui heurte l'un des deux index uniques (le même identifiant ailleurs,
  // un autre identifiant pour cette fiche) : une seule instruction, donc entière ou rien, sans point de
  // reprise ; un import en adopte des dizaines de milliers.
  base_.executer(adoption_, {texteGenre(genre), uid, cle});
}

void Identites::renommer(GenreFiche genre, const QString& ancienne, const QString& nouvelle) {
  if (ancienne == nouvelle) return;
  base_.transaction([&] {
    if (!uidExistant(genre, ancienne)) return;  // jamais identifiée : rien à suivre
    base_.executer(QStringLiteral("DELETE FROM ") + table_ + QStringLiteral(" WHERE Genre = ?1 AND Cle = ?2"), {texteGenre(genre), nouvelle});
    base_.executer(QStringLiteral("UPDATE ") + table_ + QStringLiteral(" SET Cle = ?3 WHERE Genre = ?1 AND Cle = ?2"),
                   {texteGenre(genre), ancienne, nouvelle});
  });
}

void Identites::oublier(GenreFiche genre, const QString& cle) {
  base_.executer(QStringLiteral("DELETE FROM ") + table_ + QStringLiteral(" WHERE Genre = ?1 AND Cle = ?2"), {texteGenre(genre), cle});
}

}  // namespace quelvane::data
