#include "data/NotesSorts.h"

namespace quelvane::data {

QString NotesSorts::note(GenreFiche genre, const QString& cle) {
  const auto uid = identites_.uidExistant(genre, cle);
  if (!uid) return {};
  return base_.valeur(QStringLiteral("SELECT Texte FROM ") + table_ + QStringLiteral(" WHERE Genre = ?1 AND Uid = ?2"),
                      {texteGenre(genre), *uid})
      .toString();
}

void NotesSorts::ecrire(GenreFiche genre, const QString& cle, const QString& texte) {
  base_.transaction([&] {
    if (texte.trimmed().isEmpty()) {
      // Pas d'identifiant créé pour une note qui n'existe pas.
      if (const auto uid = identites_.uidExistant(genre, cle))
        base_.executer(QStringLiteral("DELETE FROM ") + table_ + QStringLiteral(" WHERE Genre = ?1 AND Uid = ?2"), {texteGenre(genre), *uid});
      return;
    }
    const QString uid = identites_.uid(genre, cle);
    base_.executer(QStringLiteral("INSERT INTO ") + table_ +
                       QStringLiteral(" (Genre, Uid, Texte) VALUES (?1, ?2, ?3) "
                                      "ON CONFLICT (Genre, Uid) DO UPDATE SET Texte = excluded.Texte"),
                   {texteGenre(genre), uid, texte});
  });
}

void NotesSorts::oublier(GenreFiche genre, const QString& cle) {
  base_.transaction([&] {
    if (const auto uid = identites_.uidExistant(genre, cle))
      base_.executer(QStringLiteral("DELETE FROM ") + table_ + QStringLiteral(" WHERE Genre = ?1 AND Uid = ?2"), {texteGenre(genre), *uid});
    identites_.oublier(genre, cle);
  });
}

QHash<QString, QString> NotesSorts::toutes(GenreFiche genre) {
  QHash<QString, QString> notes;
  base_.parcourir(QStringLiteral("SELECT i.Cle, n.Texte FROM ") + table_ + QStringLiteral(" n JOIN ") + schema_ +
                      QStringLiteral(".Identite i "
                                 "ON i.Genre = n.Genre AND i.Uid = n.Uid WHERE n.Genre = ?1"),
                  {texteGenre(genre)},
                  [&notes](const QVariantList& v) { notes.insert(v.at(0).toString(), v.at(1).toString()); });
  return notes;
}

}  // namespace quelvane::data
