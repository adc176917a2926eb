#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>

class QFile;

namespace quelvane::ui {

// Des images déjà décodées (le fond à la taille de sa zone, les icônes rendues), rangées dans un
// fichier du cache du joueur et relues sans décodage : le fichier est projeté en mémoire et les images
// en partagent les pixels. Un fichier absent, tronqué, abîmé ou d'une autre version se lit comme un
// paquet vide : l'appelant refait l'image et le paquet est réécrit. Jamais d'erreur, jamais une image
// fausse : chaque image porte sa clé entière (qui nomme sa source) et la somme de ses pixels, vérifiée
// à sa première demande (une image aux pixels abîmés se lit comme absente).
class PaquetImages {
 public:
  PaquetImages();
  ~PaquetImages();
  PaquetImages(PaquetImages&&) noexcept;
  PaquetImages& operator=(PaquetImages&&) noexcept;

  static PaquetImages lire(const QString& chemin);

  // Nulle si la clé n'y est pas.
  QImage image(const QString& cle) const;
  bool contient(const QString& cle) const { return verifier(cle); }
  // Les clés lues ou ajoutées, y compris celles d'images pas encore demandées.
  QStringList cles() const { return images_.keys(); }
  qsizetype taille() const { return images_.size(); }
  void ajouter(const QString& cle, const QImage& image);
  void retirer(const QString& cle);

  // Écrit à côté puis renomme : un lecteur voit l'ancien paquet ou le nouveau, jamais un mélange. Un
  // fichier coupé par une panne reste reconnu comme abîmé à la lecture. Rend faux si l'écriture échoue
  // (dossier absent, disque plein) ; le cache n'est alors qu'absent.
  bool ecrire(const QString& chemin) const;

 private:
  // Vrai si l'image est là et ses pixels bons ; l'ôte sinon.
  bool verifier(const QString& cle) const;

  mutable QHash<QString, QImage> images_;
  mutable QHash<QString, quint64> aVerifier_;  // sommes lues, pas encore vérifiées
  std::shared_ptr<QFile> projection_;  // tenu tant qu'une image lue en partage les pixels
};

// Dossier du cache des images : le cache du joueur (XDG_CACHE_HOME, ~/.cache), sous Quelvane/.
QString dossierCacheImages();

// Clé d'une image tirée d'un fichier : son chemin réel, son numéro, sa taille et ses dates, avec ce que
// l'appelant ajoute (taille voulue…). Un fichier remplacé ou retouché change de clé. Vide si le fichier
// n'existe pas.
QString cleFichier(const QString& chemin, const QString& precision);

}  // namespace quelvane::ui
