#!/usr/bin/env python3
"""A small SSIP server (speech-dispatcher's protocol) for the speech window
test: it answers what libspeechd asks and writes every spoken text, with its
priority, one line each to LOG. With --hang it takes the connection and never
answers a SPEAK, as a speech service that hangs.

Usage: ssip_server.py SOCKET LOG [--hang]"""
import os
import socket
import sys
import threading
import time


def serve(connection, log, hang, slow):
    priority = "message"
    stream = connection.makefile("rb")
    def reply(text):
        connection.sendall(text.encode() + b"\r\n")
    while True:
        line = stream.readline()
        if not line:
            return
        command = line.decode("utf-8", "replace").strip()
        words = command.split()
        upper = [w.upper() for w in words]
        if upper[:3] == ["SET", "SELF", "PRIORITY"] and len(words) > 3:
            priority = words[3].lower()
            reply("202 OK PRIORITY SET")
        elif upper[:1] == ["SPEAK"]:
            if hang:
                threading.Event().wait()
            reply("230 OK RECEIVING DATA")
            lines = []
            while True:
                data = stream.readline()
                if not data:
                    return
                text = data.decode("utf-8", "replace").rstrip("\r\n")
                if text == ".":
                    break
                lines.append(text[1:] if text.startswith("..") else text)
            with open(log, "a", encoding="utf-8") as out:
                out.write(priority + "\t" + " ".join(lines) + "\n")
            time.sleep(slow)
            reply("225-1")
            reply("225 OK MESSAGE QUEUED")
        elif upper[:3] == ["HISTORY", "GET", "CLIENT_ID"]:
            reply("245-1")
            reply("245 OK CLIENT ID SENT")
        elif upper[:1] == ["QUIT"]:
            reply("231 HAPPY HACKING")
            return
        else:
            reply("200 OK")


def main():
    path, log = sys.argv[1], sys.argv[2]
    hang = "--hang" in sys.argv[3:]
    slow = float(sys.argv[sys.argv.index("--slow") + 1]) if "--slow" in sys.argv else 0.0
    if os.path.exists(path):
        os.unlink(path)
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(4)
    open(log, "w").close()
    while True:
        connection, _ = server.accept()
        threading.Thread(target=serve, args=(connection, log, hang, slow), daemon=True).start()


if __name__ == "__main__":
    main()
