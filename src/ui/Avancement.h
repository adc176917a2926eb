#pragma once

#include "data/Progression.h"

#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace quelvane::ui {

// La barre d'avancement d'un long travail (export, import, sauvegarde, restauration) : elle dit ce qui
// est lu ou écrit et offre « Annuler ». Elle ne paraît qu'après un court instant, pour qu'un petit
// travail ne clignote pas ; le travail, lui, s'arrête proprement à la demande (data::Annulation).
class Avancement {
 public:
  Avancement(QWidget* parent, const QString& titre);
  ~Avancement();
  Avancement(const Avancement&) = delete;
  Avancement& operator=(const Avancement&) = delete;

  // La progression à passer au travail ; elle rend faux une fois « Annuler » pressé.
  data::Progression progression();
  bool annule() const;

  // Les tests : un arrêt demandé après ce nombre d'étapes, comme si le joueur avait pressé « Annuler ».
  static void annulerApres(int etapes);

 private:
  QPointer<QProgressDialog> boite_;
};

}  // namespace quelvane::ui
