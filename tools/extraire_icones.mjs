// Extrait de Game Icons (game-icons.net, CC BY 3.0) les seules images dont Quelvane se sert,
// dans assets/icons/, et écrit la ressource Qt qui les embarque (src/ui/icones.qrc).
// QtSvg dessine en noir le fill="currentColor" du paquet : chaque image reçoit ici sa vraie couleur.
// Usage : node tools/extraire_icones.mjs <dossier du paquet @iconify-json/game-icons>
import { readFileSync, writeFileSync, readdirSync, unlinkSync } from 'node:fs';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';

const racine = join(dirname(fileURLToPath(import.meta.url)), '..');
const paquet = process.argv[2];
if (!paquet) {
  console.error('Usage : node tools/extraire_icones.mjs <dossier du paquet @iconify-json/game-icons>');
  process.exit(2);
}
const jeu = JSON.parse(readFileSync(join(paquet, 'icons.json'), 'utf8'));

// Boutons : couleurs sombres sur la face grise des boutons.
// Menus : idem, plus riches. Décorations : couleurs vives sur le fond noir des écrans.
const images = {
  // nom du fichier : [icône Game Icons, couleur, miroir horizontal]
  retour: ['return-arrow', '#8b0000'],
  ajout: ['health-increase', '#006400'],
  imprimer: ['stamper', '#000080'],
  supprimer: ['trash-can', '#303030'],
  ouvrir: ['open-book', '#5a2d00'],
  visualiser: ['magnifying-glass', '#000080'],
  enregistrer: ['save', '#000080'],
  modifier: ['pencil', '#5a2d00'],
  valider: ['check-mark', '#006400'],
  retirer: ['cancel', '#8b0000'],
  sorts: ['spell-book', '#400080'],
  'sorts-mage': ['pointy-hat', '#000080'],
  'sorts-pretre': ['holy-symbol', '#806000'],
  'livre-mage': ['spell-book', '#800000'],
  'liste-pretre': ['scroll-unfurled', '#5a2d00'],
  autres: ['bookshelf', '#004000'],
  quitter: ['exit-door', '#800000'],
  dieux: ['angel-wings', '#806000'],
  entropiste: ['vortex', '#400080'],
  'couts-mage': ['crystal-ball', '#000080'],
  'couts-pretre': ['prayer-beads', '#5a2d00'],
  parametres: ['cog', '#303030'],
  specialistes: ['sun-priest', '#806000'],
  profils: ['id-card', '#004060'],
  lanceurs: ['cowled', '#400040'],
  'deco-dragon': ['dragon-head', '#d4a017'],
  'deco-epees': ['crossed-swords', '#c0c0c0'],
  'deco-dragon-miroir': ['dragon-head', '#d4a017', true],
  contact: ['envelope', '#ffff00'],
  plume: ['quill', '#ffff80'],
  programme: ['spell-book', '#d4a017'],
  recherche: ['magnifying-glass', '#400080'],
  cartes: ['card-pick', '#000080'],
};

const largeur = jeu.width ?? 512;
const hauteur = jeu.height ?? 512;
const dossier = join(racine, 'assets', 'icons');
for (const f of readdirSync(dossier)) if (f.endsWith('.svg')) unlinkSync(join(dossier, f));

const noms = Object.keys(images).sort();
for (const nom of noms) {
  const [icone, couleur, miroir] = images[nom];
  const source = jeu.icons[icone];
  if (!source) throw new Error(`icône absente du paquet : ${icone}`);
  let corps = source.body.replaceAll('currentColor', couleur);
  if (corps.includes('currentColor')) throw new Error(`couleur non remplacée : ${icone}`);
  if (miroir) corps = `<g transform="translate(${largeur} 0) scale(-1 1)">${corps}</g>`;
  const svg =
    `<svg xmlns="http://www.w3.org/2000/svg" width="${largeur}" height="${hauteur}" ` +
    `viewBox="0 0 ${largeur} ${hauteur}"><!-- Game Icons (game-icons.net) « ${icone} », CC BY 3.0 -->${corps}</svg>\n`;
  writeFileSync(join(dossier, `${nom}.svg`), svg);
}

const qrc =
  '<!DOCTYPE RCC>\n<!-- Écrit par tools/extraire_icones.mjs : ne pas modifier à la main. -->\n' +
  '<RCC version="1.0">\n  <qresource prefix="/icones">\n' +
  noms.map((n) => `    <file alias="${n}.svg">../../assets/icons/${n}.svg</file>\n`).join('') +
  '  </qresource>\n</RCC>\n';
writeFileSync(join(racine, 'src', 'ui', 'icones.qrc'), qrc);
console.log(`${noms.length} images écrites dans assets/icons/`);
