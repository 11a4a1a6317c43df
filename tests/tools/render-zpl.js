// Draws ZPL II labels to PNGs with an independent renderer (zpl-renderer-js), 8 dots/mm.
// Usage: node render-zpl.js <labels.zpl> <out.png> [widthMm] [heightMm]
// The first label goes to <out.png>, the following ones to <out>-2.png, <out>-3.png...
const fs = require("node:fs");
const { ready } = require("zpl-renderer-js");

async function main() {
  const [input, output, width = "100", height = "60"] = process.argv.slice(2);
  const zpl = fs.readFileSync(input, "latin1");
  const { api } = await ready;
  const pngs = await api.zplToBase64MultipleAsync(zpl, Number(width), Number(height), 8);
  pngs.forEach((png, index) => {
    const name = index === 0 ? output : output.replace(/\.png$/, "") + `-${index + 1}.png`;
    fs.writeFileSync(name, Buffer.from(png, "base64"));
  });
}

main().then(() => process.exit(0), (error) => {
  console.error(String(error));
  process.exit(1);
});
