// Checks every SQL Server statement of the data module (a JSON list of {name, sql} read from
// the file given): it must parse as T-SQL, carry none of the embedded store's own syntax
// (the parser accepts some of it, LIMIT and || among them) and read no date in a way that
// depends on the session's date format or language. Prints each fault, one line each.
'use strict';
const fs = require('fs');
const { Parser } = require('node-sql-parser');

// Syntax and functions of SQLite that SQL Server does not have, with what T-SQL uses.
const banned = [
  [/\bLIMIT\b/i, 'LIMIT (T-SQL: TOP or OFFSET ... FETCH)'],
  [/\|\|/, '|| (T-SQL: +)'],
  [/==/, '== (T-SQL: =)'],
  [/\bON\s+CONFLICT\b/i, 'ON CONFLICT (T-SQL: MERGE or UPDATE then INSERT)'],
  [/\bINSERT\s+OR\s+(REPLACE|IGNORE|ABORT|FAIL|ROLLBACK)\b/i, 'INSERT OR ... (T-SQL: MERGE or NOT EXISTS)'],
  [/\bREPLACE\s+INTO\b/i, 'REPLACE INTO'],
  [/\bRETURNING\b/i, 'RETURNING (T-SQL: OUTPUT)'],
  [/\bAUTOINCREMENT\b/i, 'AUTOINCREMENT (T-SQL: IDENTITY)'],
  [/\bWITHOUT\s+ROWID\b/i, 'WITHOUT ROWID'],
  [/\bCREATE\s+(TABLE|INDEX|VIEW|TRIGGER)\s+IF\s+NOT\s+EXISTS\b/i, 'CREATE ... IF NOT EXISTS (T-SQL: IF OBJECT_ID(...) IS NULL)'],
  [/\bPRAGMA\b/i, 'PRAGMA'],
  [/\bGLOB\b/i, 'GLOB'],
  [/\bREGEXP\b/i, 'REGEXP'],
  [/\bROWID\b/i, 'rowid'],
  [/\bCOLLATE\s+NOCASE\b/i, 'COLLATE NOCASE'],
  [/\b(TRUE|FALSE)\b/i, 'TRUE/FALSE literals (T-SQL: 1/0)'],
  [/\bprintf\s*\(/i, 'printf( (T-SQL: CONVERT/FORMAT)'],
  [/\bformat\s*\(/i, 'format( (slow and culture-dependent on the server; T-SQL: CONVERT with a style)'],
  [/\b(datetime|date|time|julianday|strftime|unixepoch|timediff)\s*\(/i, 'SQLite date function (T-SQL: GETDATE, DATEADD, CONVERT with a style)'],
  [/\bsubstr\s*\(/i, 'substr( (T-SQL: SUBSTRING)'],
  [/\bifnull\s*\(/i, 'ifnull( (T-SQL: ISNULL)'],
  [/\binstr\s*\(/i, 'instr( (T-SQL: CHARINDEX)'],
  [/\blength\s*\(/i, 'length( (T-SQL: LEN)'],
  [/\bgroup_concat\s*\(/i, 'group_concat( (T-SQL: STRING_AGG)'],
  [/\btotal\s*\(/i, 'total( (T-SQL: SUM)'],
  [/\brandom\s*\(/i, 'random( (T-SQL: NEWID or RAND)'],
  [/\btypeof\s*\(/i, 'typeof('],
  [/\bsqlite_\w+/i, 'sqlite_ function'],
  [/\bSQLSERVER_INT\s*\(/i, 'SQLSERVER_INT( (the embedded store\'s stand-in for CONVERT(INT, ...))'],
];

const dateTypes = /^\s*(SMALLDATETIME|DATETIME2?|DATETIMEOFFSET|DATE)\b/i;
// A quoted date with separators reads differently under another DATEFORMAT or language;
// only 'yyyymmdd' is read the same by every session.
const datedLiteral = /^\s*\d{1,4}[-/.]\d{1,2}[-/.]\d{1,4}/;

// The text with string literals, bracketed names and comments blanked, and the literals.
function code(sql) {
  let out = '';
  const literals = [];
  for (let i = 0; i < sql.length;) {
    const c = sql[i];
    if (c === "'" || c === '[') {
      const close = c === "'" ? "'" : ']';
      let j = i + 1;
      let text = '';
      while (j < sql.length) {
        if (sql[j] === close && sql[j + 1] === close) { text += close; j += 2; continue; }
        if (sql[j] === close) break;
        text += sql[j++];
      }
      if (c === "'") literals.push(text);
      out += c + ' '.repeat(Math.max(0, j - i - 1)) + (j < sql.length ? close : '');
      i = j + 1;
    } else if (c === '-' && sql[i + 1] === '-') {
      while (i < sql.length && sql[i] !== '\n') { out += ' '; i += 1; }
    } else if (c === '/' && sql[i + 1] === '*') {
      const end = sql.indexOf('*/', i + 2);
      const stop = end < 0 ? sql.length : end + 2;
      out += ' '.repeat(stop - i);
      i = stop;
    } else {
      out += c;
      i += 1;
    }
  }
  return { text: out, literals };
}

// The top-level arguments of the call whose '(' is at `open`.
function callArguments(text, open) {
  const args = [];
  let depth = 0;
  let start = open + 1;
  for (let i = open; i < text.length; i += 1) {
    if (text[i] === '(') depth += 1;
    else if (text[i] === ')') {
      depth -= 1;
      if (depth === 0) { args.push(text.slice(start, i)); return args; }
    } else if (text[i] === ',' && depth === 1) {
      args.push(text.slice(start, i));
      start = i + 1;
    }
  }
  return args;
}

function dateFaults(text) {
  const faults = [];
  for (const match of text.matchAll(/\b(CONVERT|TRY_CONVERT)\s*\(/gi)) {
    const args = callArguments(text, match.index + match[0].length - 1);
    if (dateTypes.test(args[0] || '') && args.length < 3)
      faults.push(`${match[1]}(${args[0].trim()}, ...) without a style depends on the session's date format`);
  }
  for (const match of text.matchAll(/\b(CAST|TRY_CAST)\s*\(\s*'[^']*'\s+AS\s+(\w+)/gi)) {
    if (dateTypes.test(match[2]))
      faults.push(`${match[1]} of a text AS ${match[2]} depends on the session's date format`);
  }
  return faults;
}

function faultsOf(sql) {
  const { text, literals } = code(sql);
  const faults = banned.filter(([pattern]) => pattern.test(text)).map(([, what]) => `SQLite syntax: ${what}`);
  faults.push(...dateFaults(text));
  for (const literal of literals) {
    if (datedLiteral.test(literal))
      faults.push(`date text '${literal}' depends on the session's date format (write 'yyyymmdd' or bind a date)`);
  }
  return faults;
}

const statements = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const parser = new Parser();
let failed = 0;
for (const { name, sql } of statements) {
  const faults = faultsOf(sql);
  try {
    parser.astify(sql, { database: 'transactsql' });
  } catch (error) {
    faults.push(`does not parse: ${String(error.message).slice(0, 300)}`);
  }
  if (faults.length > 0) {
    failed += 1;
    for (const fault of faults) console.log(`${name}: ${fault}`);
  }
}
console.log(`${statements.length - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
