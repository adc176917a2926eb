/*
 * Decides whether the current book may be emptied, going from the cheapest test to the most
 * intrusive: the change flag, then a row count, then a question to the player.
 */
#include "spellbook/PerteDuLivre.h"

#include "spellbook/LivreEnCours.h"
#include "spellbook/LivreSave.h"
#include "spellbook/Textes.h"
#include "ui/Ecran.h"
#include "ui/Etat.h"
#include "ui/Services.h"
#include "ui/Textes.h"

namespace quelvane::spellbook {

bool accepterPerteDuLivre(ui::Ecran* ecran, const QTreeWidget* montre) {
  const EtatLivres& etat = etatCourant();
  if (!etat.changeNonSauve) return true;
  const QVariant nombre = ui::etat().donnees.baseLivre().valeur(QStringLiteral("SELECT count(*) FROM TempLivre"));
  if (nombre.toInt() == 0) return true;
  const QString nom = etat.nomDuLivre.isEmpty() ? QStringLiteral("Le Livre en cours")
                                                : QStringLiteral("Le Livre « %1 »").arg(etat.nomDuLivre);
  const ui::Reponse reponse = ui::demanderEnregistrement(
      ecran,
      nom + QStringLiteral(" contient des sorts qui n'ont pas été sauvegardés depuis leur dernier changement.\n\n"
                           "Voulez-vous l'enregistrer avant qu'il soit vidé ?"),
      ui::kTitreAttention);
  if (reponse == ui::Reponse::Abandonner) return true;
  // Saving still falls through to false, because the outcome of the save is not known here. The
  // caller must keep the book and ask again later.
  if (reponse == ui::Reponse::Enregistrer) LivreSave::ouvrirPour(ecran, montre);
  return false;
}

}  // namespace quelvane::spellbook
