#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace quelvane::data {

// Le schéma des trois fichiers de données, texte découpé en sections « -- fichier: <nom> ».
class Schema {
 public:
  // Lit le fichier de schéma ; lève ErreurBase s'il est illisible.
  static Schema lire(const QString& cheminSchema);
  static Schema depuisTexte(const QString& texte);

  QStringList fichiers() const { return sections_.keys(); }
  QString section(const QString& fichier) const { return sections_.value(fichier); }

  // Crée le fichier de données à neuf (remplace un fichier existant) : ses tables, puis les lignes
  // des sources SQL données, le tout dans une transaction. Le fichier n'apparaît sous son nom que
  // complet : on l'écrit à côté puis on le renomme.
  void creer(const QString& fichier, const QString& destination, const QStringList& sources = {}) const;

 private:
  QMap<QString, QString> sections_;
};

}  // namespace quelvane::data
