#pragma once

#include "data/Sauvegardes.h"
#include "echange/logique/Echange.h"

#include <QString>

#include <optional>

class QWidget;

// Ce que les écrans d'échange partagent : les bases ouvertes du programme vues par le cœur de
// l'échange, et la sauvegarde faite avant un import ou à la fin du programme, sous sa barre d'avancement.
namespace quelvane::echange {

// Les bases ouvertes et les dossiers du joueur. Lève data::ErreurBase si les bases sont fermées.
Bases basesDuProgramme();

// Une sauvegarde des données du joueur avec sa barre d'avancement, le nombre gardé étant le réglage.
data::ResultatSauvegarde sauvegarderAvecAvancement(QWidget* parent, const QString& titre);

// Le dossier proposé d'abord aux choix de fichier : les Documents du joueur, sinon son dossier personnel.
QString dossierPropose();

}  // namespace quelvane::echange
