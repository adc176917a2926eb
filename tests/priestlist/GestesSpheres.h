#pragma once

// Les gestes du joueur sur les listes de sphères : choisir un élément à la souris, déposer (un vrai
// QDropEvent envoyé au viewport de la liste visée), la touche Suppr relâchée dans une liste.
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>

namespace quelvane::test {

inline QStringList textesListe(const QTreeWidget* liste) {
  QStringList t;
  for (int i = 0; i < liste->topLevelItemCount(); ++i) t << liste->topLevelItem(i)->text(0);
  return t;
}

// Clic de la souris sur l'élément de ce texte (le premier) ; faux s'il n'y en a pas.
inline bool choisirElement(QTreeWidget* liste, const QString& texte, bool doubleClic = false) {
  const auto trouves = liste->findItems(texte, Qt::MatchExactly, 0);
  if (trouves.isEmpty()) return false;
  liste->scrollToItem(trouves.first());
  const QPoint centre = liste->visualItemRect(trouves.first()).center();
  QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, centre);
  if (doubleClic) QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, centre);
  return true;
}

// Le glissement qui arrive sur la liste et y est lâché : ce que reçoit son viewport (Qt ne remet le
// dépôt qu'au widget qui a accepté l'entrée du glissement).
inline bool deposerSur(QTreeWidget* cible) {
  QMimeData contenu;
  contenu.setText(QStringLiteral("ignoré"));
  const QPoint point = cible->viewport()->rect().center();
  const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
  QDragEnterEvent entree(point, actions, &contenu, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(cible->viewport(), &entree);
  QDragMoveEvent mouvement(point, actions, &contenu, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(cible->viewport(), &mouvement);
  QDropEvent depot(QPointF(point), actions, &contenu, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(cible->viewport(), &depot);
  return depot.isAccepted();
}

// Choisir la sphère dans la première liste, puis la déposer sur la cible.
inline void glisser(QTreeWidget* disponibles, const QString& sphere, QTreeWidget* cible) {
  QVERIFY2(choisirElement(disponibles, sphere), qPrintable(sphere));
  deposerSur(cible);
}

inline void relacherSuppr(QWidget* liste) {
  liste->setFocus();
  QTest::keyClick(liste, Qt::Key_Delete);
}

}  // namespace quelvane::test
