#!/usr/bin/env python3
"""A recording stand-in for SQL Server, for the tests only.

Speaks enough of TDS 7.x on the loopback address to accept FreeTDS's login, records every
request (SQL batches, RPC calls with their parameters' types and values, cancels) as one JSON
line each, and answers from a script of rules: canned result sets, server errors, or no reply
at all. Each rule is a JSON object:

  {"match": "<regular expression searched in the statement text, case-insensitive>",
   "columns": [["NAME", "int|float|varchar|nvarchar|datetime"], ...],
   "rows": [[value, ...], ...],
   "error": {"number": 50000, "message": "..."},   # instead of columns/rows
   "hang": true,                                   # never answer (until cancelled)
   "times": 1}                                     # how often it applies (default: always)

Statements that no rule matches succeed without rows. The port is printed on the first line
of standard output. The server ends when its standard input closes or its lifetime passes.
"""
import argparse
import datetime
import json
import os
import re
import socket
import struct
import sys
import threading

PRELOGIN, LOGIN7, SQL_BATCH, RPC, ATTENTION, REPLY = 0x12, 0x10, 0x01, 0x03, 0x06, 0x04
DONE_MORE, DONE_ERROR, DONE_COUNT, DONE_ATTN = 0x01, 0x02, 0x10, 0x20
# SQL_Latin1_General_CP1_CI_AS: code page 1252.
COLLATION = bytes([0x09, 0x04, 0xD0, 0x00, 0x34])
PROCEDURES = {1: 'sp_cursor', 2: 'sp_cursoropen', 3: 'sp_cursorprepare', 4: 'sp_cursorexecute',
              5: 'sp_cursorprepexec', 6: 'sp_cursorunprepare', 7: 'sp_cursorfetch', 8: 'sp_cursoroption',
              9: 'sp_cursorclose', 10: 'sp_executesql', 11: 'sp_prepare', 12: 'sp_execute',
              13: 'sp_prepexec', 14: 'sp_prepexecrpc', 15: 'sp_unprepare'}
BASE_DATE = datetime.datetime(1900, 1, 1)
# Where the statement's own parameters start in the calls of the system procedures.
ARGUMENTS_FROM = {'sp_executesql': 2, 'sp_prepexec': 3, 'sp_execute': 1, 'sp_cursoropen': 6,
                  'sp_cursorprepexec': 8}


class Log:
    def __init__(self, path):
        self.file = open(path, 'a', encoding='utf-8')
        self.lock = threading.Lock()

    def write(self, connection, record):
        record['connection'] = connection
        with self.lock:
            self.file.write(json.dumps(record, ensure_ascii=False) + '\n')
            self.file.flush()


class Rules:
    def __init__(self, rules):
        self.rules = rules
        self.lock = threading.Lock()

    def answer_for(self, sql):
        with self.lock:
            for rule in self.rules:
                if rule.get('times', 1) != 0 and re.search(rule['match'], sql, re.IGNORECASE | re.DOTALL):
                    if 'times' in rule:
                        rule['times'] -= 1
                    return rule
        return {}


def us_varchar(text):
    data = text.encode('utf-16-le')
    return struct.pack('<H', len(text)) + data


def b_varchar(text):
    return struct.pack('<B', len(text)) + text.encode('utf-16-le')


def done(token, status, count=0):
    return struct.pack('<BHHQ', token, status, 0xC1, count)


def error_token(number, message, line=1):
    body = struct.pack('<iBB', number, 1, 16) + us_varchar(message) + b_varchar('STANDIN') + b_varchar('') \
        + struct.pack('<i', line)
    return struct.pack('<BH', 0xAA, len(body)) + body


def env_change(kind, new, old):
    body = bytes([kind]) + new + old
    return struct.pack('<BH', 0xE3, len(body)) + body


def column_metadata(columns):
    out = struct.pack('<BH', 0x81, len(columns))
    for name, kind in columns:
        out += struct.pack('<IH', 0, 0x0001 | 0x0008)  # nullable, updatable unknown
        if kind == 'int':
            out += bytes([0x26, 4])
        elif kind == 'float':
            out += bytes([0x6D, 8])
        elif kind == 'datetime':
            out += bytes([0x6F, 8])
        elif kind == 'varchar':
            out += bytes([0xA7]) + struct.pack('<H', 8000) + COLLATION
        elif kind == 'nvarchar':
            out += bytes([0xE7]) + struct.pack('<H', 8000) + COLLATION
        else:
            raise ValueError(kind)
        out += b_varchar(name)
    return out


def row(columns, values):
    out = bytes([0xD1])
    for (_, kind), value in zip(columns, values):
        if kind in ('int', 'float', 'datetime'):
            if value is None:
                out += bytes([0])
            elif kind == 'int':
                out += bytes([4]) + struct.pack('<i', value)
            elif kind == 'float':
                out += bytes([8]) + struct.pack('<d', value)
            else:
                moment = datetime.datetime.fromisoformat(value)
                delta = moment - BASE_DATE
                ticks = round((delta.seconds + delta.microseconds / 1e6) * 300)
                out += bytes([8]) + struct.pack('<iI', delta.days, ticks)
        else:
            if value is None:
                out += struct.pack('<H', 0xFFFF)
            else:
                data = value.encode('cp1252' if kind == 'varchar' else 'utf-16-le')
                out += struct.pack('<H', len(data)) + data
    return out


class Reader:
    def __init__(self, data):
        self.data, self.pos = data, 0

    def take(self, n):
        chunk = self.data[self.pos:self.pos + n]
        if len(chunk) < n:
            raise ValueError('short message')
        self.pos += n
        return chunk

    def unpack(self, fmt):
        return struct.unpack(fmt, self.take(struct.calcsize(fmt)))

    def u8(self):
        return self.unpack('<B')[0]

    def u16(self):
        return self.unpack('<H')[0]

    def u32(self):
        return self.unpack('<I')[0]

    def at_end(self):
        return self.pos >= len(self.data)


def skip_all_headers(reader):
    # TDS 7.2 and later start batches and RPCs with ALL_HEADERS (its total length first).
    if len(reader.data) >= 4:
        total = struct.unpack('<I', reader.data[:4])[0]
        if 4 <= total <= len(reader.data) and total < 1024:
            reader.take(total)


def decode_scaled_time(raw, scale):
    units = int.from_bytes(raw, 'little')
    return datetime.timedelta(microseconds=units * 10 ** (6 - scale)) if scale <= 6 else \
        datetime.timedelta(microseconds=units // 10 ** (scale - 6))


def read_plp(reader):
    total = reader.unpack('<Q')[0]
    if total == 0xFFFFFFFFFFFFFFFF:
        return None
    data = b''
    while True:
        size = reader.u32()
        if size == 0:
            return data
        data += reader.take(size)


def read_parameter(reader):
    """One RPC parameter: its name, direction, TDS type name and value."""
    name = reader.take(reader.u8() * 2).decode('utf-16-le')
    status = reader.u8()
    kind = reader.u8()
    fixed = {0x30: ('tinyint', '<B'), 0x32: ('bit', '<B'), 0x34: ('smallint', '<h'), 0x38: ('int', '<i'),
             0x7F: ('bigint', '<q'), 0x3B: ('real', '<f'), 0x3E: ('float', '<d')}
    value = None
    if kind in fixed:
        type_name, fmt = fixed[kind]
        value = reader.unpack(fmt)[0]
    elif kind in (0x26, 0x68, 0x6D, 0x6E, 0x6F):  # INTN BITN FLTN MONEYN DATETIMN
        reader.u8()
        size = reader.u8()
        raw = reader.take(size)
        type_name = {0x26: 'int', 0x68: 'bit', 0x6D: 'float', 0x6E: 'money', 0x6F: 'datetime'}[kind]
        if size:
            if kind in (0x26, 0x68):
                value = int.from_bytes(raw, 'little', signed=True)
            elif kind == 0x6D:
                value = struct.unpack('<d' if size == 8 else '<f', raw)[0]
            elif kind == 0x6E:
                value = (struct.unpack('<q', raw[4:] + raw[:4])[0] if size == 8 else struct.unpack('<i', raw)[0]) / 10000
            else:
                days, ticks = struct.unpack('<iI' if size == 8 else '<HH', raw)
                if size == 4:
                    value = (BASE_DATE + datetime.timedelta(days=days, minutes=ticks)).isoformat()
                else:
                    value = (BASE_DATE + datetime.timedelta(days=days, seconds=ticks / 300)).isoformat(timespec='milliseconds')
    elif kind in (0x6A, 0x6C):  # DECIMALN NUMERICN
        reader.u8()
        precision, scale = reader.u8(), reader.u8()
        size = reader.u8()
        raw = reader.take(size)
        type_name = 'decimal(%d,%d)' % (precision, scale)
        if size:
            magnitude = int.from_bytes(raw[1:], 'little') / 10 ** scale
            value = magnitude if raw[0] == 1 else -magnitude
    elif kind in (0x28, 0x29, 0x2A, 0x2B):  # DATEN TIMEN DATETIME2N DATETIMEOFFSETN
        scale = 0 if kind == 0x28 else reader.u8()
        size = reader.u8()
        raw = reader.take(size)
        type_name = {0x28: 'date', 0x29: 'time', 0x2A: 'datetime2', 0x2B: 'datetimeoffset'}[kind]
        if size:
            if kind == 0x28:
                value = (datetime.date(1, 1, 1) + datetime.timedelta(days=int.from_bytes(raw, 'little'))).isoformat()
            elif kind == 0x29:
                value = str(decode_scaled_time(raw, scale))
            else:
                time_size = size - 3 - (2 if kind == 0x2B else 0)
                days = int.from_bytes(raw[time_size:time_size + 3], 'little')
                moment = datetime.datetime(1, 1, 1) + datetime.timedelta(days=days) + decode_scaled_time(raw[:time_size], scale)
                value = moment.isoformat(timespec='milliseconds')
    elif kind in (0xE7, 0xA7, 0xEF, 0xAF, 0xA5, 0xAD):  # N/VARCHAR N/CHAR VARBINARY BINARY
        max_size = reader.u16()
        if kind not in (0xA5, 0xAD):
            reader.take(5)
        wide = kind in (0xE7, 0xEF)
        type_name = {0xE7: 'nvarchar', 0xA7: 'varchar', 0xEF: 'nchar', 0xAF: 'char', 0xA5: 'varbinary', 0xAD: 'binary'}[kind]
        if max_size == 0xFFFF:
            raw = read_plp(reader)
            type_name += '(max)'
        else:
            size = reader.u16()
            raw = None if size == 0xFFFF else reader.take(size)
        if raw is not None:
            value = raw.hex() if kind in (0xA5, 0xAD) else raw.decode('utf-16-le' if wide else 'cp1252', 'replace')
    elif kind in (0x63, 0x23, 0x22):  # NTEXT TEXT IMAGE
        reader.u32()
        if kind != 0x22:
            reader.take(5)
        size = reader.u32()
        raw = None if size == 0xFFFFFFFF else reader.take(size)
        type_name = {0x63: 'ntext', 0x23: 'text', 0x22: 'image'}[kind]
        if raw is not None:
            value = raw.hex() if kind == 0x22 else raw.decode('utf-16-le' if kind == 0x63 else 'cp1252', 'replace')
    else:
        raise ValueError('parameter type 0x%02x' % kind)
    return {'name': name, 'output': bool(status & 0x01), 'type': type_name, 'value': value}


def parse_rpcs(payload):
    reader = Reader(payload)
    skip_all_headers(reader)
    calls = []
    while not reader.at_end():
        size = reader.u16()
        procedure = PROCEDURES.get(reader.u16(), '?') if size == 0xFFFF else reader.take(size * 2).decode('utf-16-le')
        reader.u16()  # option flags
        parameters = []
        while not reader.at_end() and reader.data[reader.pos] not in (0x80, 0xFF, 0xFE):
            parameters.append(read_parameter(reader))
        calls.append({'procedure': procedure, 'parameters': parameters})
        if not reader.at_end():
            reader.take(1)  # batch separator
    return calls


def login_reply(database):
    out = env_change(1, b_varchar(database or 'master'), b_varchar('master'))
    out += env_change(7, bytes([5]) + COLLATION, bytes([0]))
    out += env_change(2, b_varchar('us_english'), b_varchar(''))
    out += env_change(4, b_varchar('4096'), b_varchar('4096'))
    body = bytes([1]) + bytes([0x74, 0x00, 0x00, 0x04]) + b_varchar('Microsoft SQL Server') + bytes([16, 0, 0x10, 0x00])
    out += struct.pack('<BH', 0xAD, len(body)) + body
    return out + done(0xFD, 0)


def parse_login(payload):
    reader = Reader(payload)
    fields = {}
    names = ['host', 'user', 'password', 'application', 'server', 'extension', 'library', 'language', 'database']
    # fODBC: the server starts the session with the ODBC settings (ANSI_NULLS, QUOTED_IDENTIFIER...).
    fields['odbc'] = bool(payload[25] & 0x02)
    reader.take(36)
    for name in names:
        offset, length = reader.unpack('<HH')
        if name not in ('password', 'extension'):
            fields[name] = payload[offset:offset + length * 2].decode('utf-16-le', 'replace')
    return fields


class Session:
    def __init__(self, connection, server, number):
        self.socket, self.server, self.number = connection, server, number
        self.prepared = {}
        self.cancel = threading.Event()

    def read_message(self):
        kind, data = None, b''
        while True:
            header = self.receive(8)
            if header is None:
                return None, None
            kind, status, length = header[0], header[1], struct.unpack('>H', header[2:4])[0]
            data += self.receive(length - 8) or b''
            if status & 0x01:
                return kind, data

    def receive(self, n):
        data = b''
        while len(data) < n:
            chunk = self.socket.recv(n - len(data))
            if not chunk:
                return None
            data += chunk
        return data

    def send(self, payload, kind=REPLY):
        size = 4096 - 8
        chunks = [payload[i:i + size] for i in range(0, len(payload), size)] or [b'']
        for i, chunk in enumerate(chunks):
            status = 0x01 if i == len(chunks) - 1 else 0x00
            self.socket.sendall(struct.pack('>BBHHBB', kind, status, len(chunk) + 8, 0, i + 1, 0) + chunk)

    def log(self, record):
        self.server.log.write(self.number, record)

    def run(self):
        try:
            while True:
                kind, payload = self.read_message()
                if kind is None:
                    return
                if kind == PRELOGIN:
                    self.send(prelogin_reply())
                elif kind == LOGIN7:
                    fields = parse_login(payload)
                    self.log({'kind': 'login', **fields})
                    self.send(login_reply(fields.get('database')))
                elif kind == SQL_BATCH:
                    reader = Reader(payload)
                    skip_all_headers(reader)
                    sql = reader.data[reader.pos:].decode('utf-16-le')
                    self.log({'kind': 'batch', 'sql': sql})
                    self.answer(sql, rpc=False)
                elif kind == RPC:
                    for call in parse_rpcs(payload):
                        call['statement'] = self.statement_of(call)
                        call['arguments'] = call['parameters'][ARGUMENTS_FROM.get(call['procedure'], 0):]
                        self.log({'kind': 'rpc', **call})
                        self.answer_rpc(call)
                elif kind == ATTENTION:
                    self.log({'kind': 'attention'})
                    self.send(done(0xFD, DONE_ATTN))
                else:
                    self.log({'kind': 'unknown', 'type': kind})
        except (OSError, ValueError) as error:
            self.log({'kind': 'closed', 'reason': str(error)})
        finally:
            self.socket.close()

    def answer_rpc(self, call):
        procedure, parameters = call['procedure'], call['parameters']
        if procedure == 'sp_prepexec':
            handle = len(self.prepared) + 1
            self.prepared[handle] = call['statement']
            self.answer(call['statement'], rpc=True, handle=handle)
        elif procedure == 'sp_executesql':
            self.answer(call['statement'], rpc=True)
        elif procedure == 'sp_prepare':
            handle = len(self.prepared) + 1
            self.prepared[handle] = call['statement']
            self.send(return_value(handle) + struct.pack('<Bi', 0x79, 0) + done(0xFE, 0))
        elif procedure == 'sp_execute':
            self.answer(call['statement'], rpc=True)
        elif procedure.startswith('sp_cursor'):
            self.send(error_token(16937, 'A server cursor is not allowed on a remote stored procedure or stored '
                                  'procedure with more than one SELECT statement.')
                      + struct.pack('<Bi', 0x79, 1) + done(0xFE, DONE_ERROR))
        else:
            self.send(struct.pack('<Bi', 0x79, 0) + done(0xFE, 0))

    def statement_of(self, call):
        """The SQL text an RPC runs, by the parameter positions of each system procedure."""
        values = [p['value'] for p in call['parameters']]
        position = {'sp_executesql': 0, 'sp_prepexec': 2, 'sp_prepare': 2, 'sp_cursoropen': 1,
                    'sp_cursorprepexec': 3, 'sp_cursorprepare': 2}.get(call['procedure'])
        if call['procedure'] in ('sp_execute', 'sp_cursorexecute') and values:
            return self.prepared.get(values[0], '')
        return values[position] if position is not None and position < len(values) and \
            isinstance(values[position], str) else ''

    def answer(self, sql, rpc, handle=None):
        rule = self.server.rules.answer_for(sql)
        final = 0xFE if rpc else 0xFD
        # Output parameters come after the statement's results, before the procedure ends.
        tail = return_value(handle) if handle is not None else b''
        if rule.get('hang'):
            # No reply; the client's cancel (attention) is answered by the reading loop.
            return
        if 'error' in rule:
            error = rule['error']
            status = struct.pack('<Bi', 0x79, 1) if rpc else b''
            self.send(error_token(error.get('number', 50000), error['message']) + tail + status
                      + done(final, DONE_ERROR))
            return
        out = b''
        if 'columns' in rule:
            columns = rule['columns']
            out += column_metadata(columns)
            for values in rule.get('rows', []):
                out += row(columns, values)
            out += done(0xFF if rpc else 0xFD, DONE_COUNT | (DONE_MORE if rpc else 0), len(rule.get('rows', [])))
        if rpc:
            out += tail + struct.pack('<Bi', 0x79, 0) + done(final, 0)
        elif 'columns' not in rule:
            out += done(final, 0)
        self.send(out)


def return_value(handle):
    body = struct.pack('<H', 0) + b_varchar('@handle') + bytes([1]) + struct.pack('<IH', 0, 0) + bytes([0x26, 4, 4]) \
        + struct.pack('<i', handle)
    return bytes([0xAC]) + body


def prelogin_reply():
    options = [(0x00, struct.pack('>IH', 0x10000FA0, 0)), (0x01, bytes([0x02])), (0x02, bytes([0])),
               (0x03, b''), (0x04, bytes([0]))]
    offset = len(options) * 5 + 1
    header, data = b'', b''
    for token, value in options:
        header += struct.pack('>BHH', token, offset + len(data), len(value))
        data += value
    return header + bytes([0xFF]) + data


class Server:
    def __init__(self, rules, log):
        self.rules, self.log = rules, log


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--rules', required=True)
    parser.add_argument('--log', required=True)
    parser.add_argument('--lifetime', type=float, default=120)
    args = parser.parse_args()
    with open(args.rules, encoding='utf-8') as f:
        server = Server(Rules(json.load(f)), Log(args.log))

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(('127.0.0.1', 0))
    listener.listen(8)
    print(listener.getsockname()[1], flush=True)

    # Bounded in time, and gone with the test that started it.
    threading.Timer(args.lifetime, lambda: os._exit(0)).start()
    threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()

    number = 0
    while True:
        connection, _ = listener.accept()
        number += 1
        threading.Thread(target=Session(connection, server, number).run, daemon=True).start()


if __name__ == '__main__':
    main()
