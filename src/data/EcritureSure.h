#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace quelvane::data {

// La seule façon dont le programme écrit un fichier du joueur (livre sauvegardé, export, feuille,
// base copiée) : le contenu va dans un fichier neuf du même dossier, mis sur le disque, puis prend le
// nom de la destination d'un seul renommage. Un lien symbolique planté sous ce nom est remplacé
// lui-même, jamais suivi : rien n'est écrit ailleurs que dans le dossier choisi.
enum class SiPresent { Remplacer, Refuser };

// Ce que reçoit le remplissage : écrire() rend faux quand le disque refuse (la raison est gardée).
class Sortie {
 public:
  explicit Sortie(int descripteur) : descripteur_(descripteur) {}
  bool ecrire(const char* octets, qint64 taille);
  bool ecrire(const QByteArray& octets) { return ecrire(octets.constData(), octets.size()); }
  int erreurSysteme() const { return erreur_; }

 private:
  int descripteur_;
  int erreur_ = 0;
};

// Écrit la destination ; rend la raison de l'échec en français (rien n'est alors changé sous ce nom),
// ou rien quand c'est fait. Un remplissage qui rend faux sans erreur du système renonce : « raison »
// est alors celle qu'il a posée dans `raisonRemplissage`, s'il en a posé une.
std::optional<QString> ecrireSurement(const QString& destination, SiPresent siPresent,
                                      const std::function<bool(Sortie&, QString& raisonRemplissage)>& remplir);
std::optional<QString> ecrireSurement(const QString& destination, SiPresent siPresent, const QByteArray& contenu);
// La même chose pour un écrivain qui ne sait écrire que dans un fichier nommé (l'imprimante de Qt) : il
// reçoit un chemin provisoire, dans un dossier à lui seul à côté de la destination, et rend faux (avec sa
// raison) quand il n'a pas pu écrire ; ce qu'il a écrit ne prend le nom de la destination que complet.
std::optional<QString> ecrireSurementParChemin(const QString& destination, SiPresent siPresent,
                                               const std::function<bool(const QString& cheminProvisoire,
                                                                        QString& raison)>& ecrire);

// Ce que dit au joueur un numéro d'erreur du système (errno), en français : le disque plein, les
// droits, un dossier absent…
QString raisonSysteme(int erreur);

// Vrai quand ce nom est déjà pris, par un fichier, un dossier ou un lien, même vers rien.
bool nomPris(const QString& chemin);

}  // namespace quelvane::data
