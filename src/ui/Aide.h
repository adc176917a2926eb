#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class QTextBrowser;

namespace quelvane::ui {

// ─── L'aide du programme ─────────────────────────────────────────────────────────────────────────
// Des pages HTML en français, ressources du programme (« :/aide/<page>.html »), montrées dans une
// fenêtre à elle, sans réseau. Chaque écran a sa page, que F1 ouvre ; le sommaire est « index ».

// La page d'un écran, par son nom exact ; le sommaire pour un nom sans page.
QString pageAide(const QString& nomEcran);
// Les écrans qui ont une page à eux (le reste ouvre le sommaire).
QStringList ecransAvecAide();
// Toutes les pages de l'aide, sommaire compris.
QStringList pagesAide();
QUrl adresseAide(const QString& page);

class FenetreAide : public QWidget {
  Q_OBJECT

 public:
  explicit FenetreAide(QWidget* parent = nullptr);
  void ouvrir(const QString& page);
  QTextBrowser* navigateur() const { return navigateur_; }
  // La page montrée, sans « .html ».
  QString page() const;

 private:
  QTextBrowser* navigateur_ = nullptr;
};

// Ouvre la fenêtre d'aide sur cette page (une seule fenêtre, ramenée devant) ; la rend.
FenetreAide* montrerAide(const QString& page);
// La fenêtre d'aide ouverte, ou nullptr.
FenetreAide* fenetreAide();

}  // namespace quelvane::ui
