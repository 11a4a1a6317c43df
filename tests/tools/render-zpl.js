// Draws a ZPL II label to a PNG with an independent renderer (zpl-renderer-js), 8 dots/mm.
// Usage: node render-zpl.js <label.zpl> <out.png> [widthMm] [heightMm]
const fs = require("node:fs");
const { ready } = require("zpl-renderer-js");

async function main() {
  const [input, output, width = "100", height = "60"] = process.argv.slice(2);
  const zpl = fs.readFileSync(input, "latin1");
  const { api } = await ready;
  const png = await api.zplToBase64Async(zpl, Number(width), Number(height), 8);
  fs.writeFileSync(output, Buffer.from(png, "base64"));
}

main().then(() => process.exit(0), (error) => {
  console.error(String(error));
  process.exit(1);
});
