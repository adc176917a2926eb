#pragma once

class QString;

namespace quelvane::app {

class Fond;

// Le pilote d'essai : sous QUELVANE_PILOTE=<scénario>, le programme joue lui-même une suite
// d'enregistrements par ses vrais écrans, sans fin, jusqu'à ce qu'on le tue. Il sert aux essais de
// coupure brutale (tests/app/test_coupures) ; sans la variable il n'existe pas. Il écrit sur la sortie
// standard, ligne par ligne et aussitôt, chaque essai (« essai <genre> <nom> ») et chaque boîte de
// message montrée (« boîte : <texte> ») : ce qu'une boîte de succès a confirmé doit se retrouver
// après une coupure.
bool pilotageDemande();
// Les boîtes dites sur la sortie dès le démarrage : une copie refusée ne reste pas bloquée sur la sienne.
void installerBoitesPilotees();
void piloter(Fond& fond);

}  // namespace quelvane::app
