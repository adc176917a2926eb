#include "data/Valeur.h"

#include "data/Nombre.h"

#include <QByteArray>
#include <QStringDecoder>

namespace quelvane::data {

QString texteDeValeur(const QVariant& valeur) {
  if (valeur.isNull()) return {};
  switch (valeur.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return QString::number(valeur.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return texteNombre(valeur.toDouble());
    case QMetaType::QByteArray: {
      const QByteArray octets = valeur.toByteArray();
      // Une marque d'ordre en tête fait partie du texte stocké : elle est gardée.
      QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
      QString texte = utf8(octets);
      if (utf8.hasError()) texte = QString::fromLatin1(octets);
      return texte;
    }
    default:
      return valeur.toString();
  }
}

}  // namespace quelvane::data
