#!/usr/bin/env python3
"""Generated language files for the server on two systems.

  lsp_generated.py write FOLDER           writes the files (a fixed seed) and an
                                          empty project file into FOLDER
  lsp_generated.py session FOLDER STYLE   a session opening each file, as an
                                          editor hands it over (each byte that is
                                          not UTF-8 as U+FFFD; every other file
                                          with its rows ended by LF), to stdout;
                                          STYLE is posix or windows (a Z: drive)
  lsp_generated.py shown OUTPUT           each document's diagnostics, as
                                          "NAME<TAB>ROW<TAB>CODE<TAB>MESSAGE"
"""
import json
import os
import re
import sys

COUNT = 120
KEYS = [b"Author", b"Target", b"Setup_OKBtn", b"Setup_OKBtn", b"NoSuchKey", b"author",
        b"Setup_\tOKBtn", b"; a comment", b"", b"Tar\xffget"]
TEXTS = [b"OK", b" x ", "日本".encode(), b"\xff", b"\xc0\x8a", b"\xe6\x97", "\ufffd".encode(),
         b"\x01", b"%s", "😀".encode(), "é".encode()]
ENDS = [b"\r\n", b"\r\n", b"\r\n", b"\r", b"\r", b"\n"]


class Random:
    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return self.state >> 33

    def pick(self, choices):
        return choices[self.next() % len(choices)]


def files():
    random = Random(20261218)
    for _ in range(COUNT):
        file = b"\xef\xbb\xbf" if random.next() % 8 == 0 else b""
        for _ in range(1 + random.next() % 12):
            file += random.pick(KEYS)
            if random.next() % 6:
                file += b"="
            for _ in range(random.next() % 4):
                file += random.pick(TEXTS)
            file += random.pick(ENDS)
        yield file


def names():
    return ["messages.%d" % i for i in range(COUNT)]


def shown_text(data, index):
    text = replaced_byte_by_byte(data)
    if index % 2 and b"\r\r\n" not in data:
        text = text.replace("\r\n", "\n")
    return text


def replaced_byte_by_byte(data):
    text, at = [], 0
    while at < len(data):
        for length in (1, 2, 3, 4):
            try:
                text.append(data[at:at + length].decode("utf-8"))
                at += length
                break
            except UnicodeDecodeError:
                continue
        else:
            text.append("\ufffd")
            at += 1
    return "".join(text)


def uri(folder, name, style):
    path = os.path.abspath(os.path.join(folder, name))
    return "file:///Z:" + path if style == "windows" else "file://" + path


def frame(message):
    body = json.dumps(message, ensure_ascii=False).encode("utf-8")
    return b"Content-Length: %d\r\n\r\n" % len(body) + body


def main():
    command, argument = sys.argv[1], sys.argv[2]
    if command == "write":
        os.makedirs(argument, exist_ok=True)
        open(os.path.join(argument, "kestrine-lint.toml"), "wb").close()
        for name, data in zip(names(), files()):
            with open(os.path.join(argument, name), "wb") as out:
                out.write(data)
    elif command == "session":
        style = sys.argv[3]
        out = sys.stdout.buffer
        out.write(frame({"jsonrpc": "2.0", "id": 1, "method": "initialize",
                         "params": {"capabilities": {}}}))
        for index, name in enumerate(names()):
            data = open(os.path.join(argument, name), "rb").read()
            out.write(frame({"jsonrpc": "2.0", "method": "textDocument/didOpen", "params": {
                "textDocument": {"uri": uri(argument, name, style), "languageId": "kestrine",
                                 "version": 1, "text": shown_text(data, index)}}}))
        out.write(frame({"jsonrpc": "2.0", "id": 2, "method": "shutdown"}))
        out.write(frame({"jsonrpc": "2.0", "method": "exit"}))
    elif command == "shown":
        data = open(argument, "rb").read()
        for body in re.split(rb"Content-Length: \d+\r\n\r\n", data):
            if not body.strip():
                continue
            message = json.loads(body)
            if message.get("method") != "textDocument/publishDiagnostics":
                continue
            name = message["params"]["uri"].rsplit("/", 1)[1]
            for diagnostic in message["params"]["diagnostics"]:
                sys.stdout.write("%s\t%d\t%s\t%s\n" % (name, diagnostic["range"]["start"]["line"],
                                                       diagnostic.get("code", ""),
                                                       diagnostic["message"]))


if __name__ == "__main__":
    main()
