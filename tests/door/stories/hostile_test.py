"""Whoever reaches the door with bad intentions: nobody else waits for it, and nothing is printed."""
import json
import socket
import ssl
import subprocess
import time
import unittest
import uuid

from counter import WAIT, came_out, ticket
from shop import Shop, new_key


def spoken(port, *pieces, pause=0.0, wait=WAIT):
    """What comes back until the other side closes."""
    with socket.create_connection(("127.0.0.1", port), timeout=wait) as line:
        heard = b""
        try:
            for piece in pieces:
                line.sendall(piece)
                time.sleep(pause)
            while chunk := line.recv(65536):
                heard += chunk
        except (ConnectionError, TimeoutError):
            pass
        return heard


def status(heard):
    return int(heard.split(b" ", 2)[1]) if heard.startswith(b"HTTP/1.1 ") else 0


class Hostile(Shop):
    settings = {"limites": {"conexiones": 32}}

    def well(self):
        start = time.monotonic()
        self.assertEqual(self.door.ask("GET", "/salud").status, 200)
        self.assertLess(time.monotonic() - start, 5)

    def test_slow_clients_do_not_keep_others_out(self):
        lines = [socket.create_connection(("127.0.0.1", self.door.port)) for _ in range(100)]
        self.addCleanup(lambda: [line.close() for line in lines])
        for line in lines[::2]:
            try:
                line.sendall(b"GET /salud HTTP/1.1\r\nHost: ")
            except ConnectionError:
                pass
        self.well()
        self.assertEqual(self.door.sell(ticket()).status, 201)

    def test_a_request_that_never_ends_is_ended(self):
        start = time.monotonic()
        with socket.create_connection(("127.0.0.1", self.door.port), timeout=60) as line:
            line.sendall(b"POST / HTTP/1.1\r\n")
            try:
                while time.monotonic() - start < 40:
                    line.sendall(b"X")
                    time.sleep(0.5)
            except ConnectionError:
                pass
        self.assertLess(time.monotonic() - start, 25)
        self.well()

    def test_half_requests_and_no_requests(self):
        host = f"Host: 127.0.0.1:{self.door.port}\r\n".encode()
        post = b"POST /v1/impresoras/caja1/comprobantes HTTP/1.1\r\n" + host
        rows = [(b"\x16\x03\x01\x02\x00\x01\x00", 400), (b"GET / HTTP/9.9\r\n\r\n", 400),
                (b"GET / HTTP/1.1\r\n\r\n", 400), (b"GET / HTTP/1.1\r\n" + host + host + b"\r\n", 400),
                (post + b"Content-Length: 5\r\nContent-Length: 6\r\n\r\n", 400),
                (post + b"Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400),
                (post + b"Content-Length: 99999999999999999999\r\n\r\n", 400),
                (post + b"Content-Length: 1000000\r\n\r\n", 413),
                (post + b"Transfer-Encoding: chunked\r\n\r\n" + b"10000\r\n" + b"x" * 65536 + b"\r\n" + (b"10000\r\n" + b"x" * 65536 + b"\r\n") * 5, 413),
                (b"GET / HTTP/1.1\r\n" + host + b"X: " + b"x" * 20000 + b"\r\n\r\n", 431)]
        for row, wanted in rows:
            self.assertEqual(status(spoken(self.door.port, row + b"")), wanted, row[:90])
        for length in range(1, 60, 7):
            with socket.create_connection(("127.0.0.1", self.door.port)) as line:
                line.sendall((post + b"Idempotency-Key: 12345678\r\n")[:length])
        self.well()

    def test_wrong_names_and_wrong_pages(self):
        port = self.door.port
        rows = [({"Host": "attacker.example"}, 400), ({"Host": f"attacker.example:{port}"}, 400),
                ({"Host": f"127.0.0.1.attacker.example:{port}"}, 400), ({"Host": "127.0.0.1"}, 400),
                ({"Origin": "http://attacker.example"}, 403), ({"Origin": "null"}, 403),
                ({"Sec-Fetch-Site": "cross-site"}, 403), ({"Origin": f"http://127.0.0.1:{port}"}, 200)]
        for headers, wanted in rows:
            self.assertEqual(self.door.ask("GET", "/v1/impresoras", headers=headers).status, wanted, headers)
        stolen = self.door.sell(ticket("Robado"), headers={"Origin": "http://attacker.example"})
        self.assertEqual(stolen.status, 403)
        form = self.door.sell(ticket("Robado"), headers={"Content-Type": "text/plain"})
        self.assertEqual(form.status, 415)
        asked = self.door.ask("OPTIONS", "/v1/impresoras/caja1/comprobantes",
                              headers={"Origin": "http://attacker.example", "Access-Control-Request-Method": "POST",
                                       "Access-Control-Request-Private-Network": "true"})
        self.assertEqual(asked.status, 403)
        self.assertIsNone(asked.headers["Access-Control-Allow-Origin"])
        self.assertEqual(came_out(self.printer.stop(), "Robado"), ([], 0))

    def test_bodies_without_end_or_sense(self):
        rows = ["[" * 200000, '{"a":' * 200000, "{", "null", "\x00", '"' + "x" * 1000, "{}" * 10]
        for text in rows:
            line = self.door.connect()
            line.request("POST", "/v1/impresoras/caja1/comprobantes", text.encode(),
                         {"Content-Type": "application/json", "Idempotency-Key": new_key()})
            self.assertIn(line.getresponse().status, (400, 413), text[:20])
            line.close()
        huge = ticket()
        huge["renglones"] = [{"descripcion": "x" * 50, "cantidad": "9" * 50, "precio": "9" * 50, "iva": "99"}] * 1000
        self.assertIn(self.door.sell(huge).status, (413, 422))
        self.well()

    def test_listeners_that_do_not_listen(self):
        lines = []
        for _ in range(40):
            line = socket.create_connection(("127.0.0.1", self.door.port))
            line.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1024)
            try:
                line.sendall(f"GET /v1/eventos HTTP/1.1\r\nHost: 127.0.0.1:{self.door.port}\r\nLast-Event-ID: 0\r\n\r\n".encode())
            except ConnectionError:
                pass
            lines.append(line)
        self.addCleanup(lambda: [line.close() for line in lines])
        for number in range(3):
            self.assertEqual(self.door.sell(ticket(f"Cafe {number}")).status, 201)
        self.well()


class Workers(Shop):
    def test_who_calls_back_without_having_been_called(self):
        """Workers come in by a port of their own, each with a word that only it was told."""
        self.door.ready()
        place = f"/proc/{self.door.workers()[0]}/environ"
        with open(place, "rb") as file:
            told = dict(row.split(b"=", 1) for row in file.read().split(b"\0") if b"=" in row)
        port, token = int(told[b"PUERTA_TRABAJADOR_PUERTO"]), told[b"PUERTA_TRABAJADOR_FICHA"].decode()
        forged = [b'{"ficha":"abc"}\n', b"{}\n", b'{"fin":{"trabajo":1,"estado":"hecho"}}\n', b"\xff\n", b"x" * (2 << 20),
                  json.dumps({"ficha": token}).encode() + b"\n"]
        for words in forged:
            self.assertEqual(spoken(port, words, wait=5), b"", words[:40])
        self.assertEqual(self.door.sell(ticket()).status, 201)


class Keys(Shop):
    settings = {"cajas": [{"nombre": "uno", "clave": "clave-de-la-caja-uno", "derechos": ["leer", "vender"]}]}

    def test_ten_thousand_keys_that_are_none(self):
        good = {"Authorization": "Bearer clave-de-la-caja-uno"}
        line = self.door.connect()
        seen = set()
        for number in range(10000):
            line.request("GET", "/v1/impresoras", headers={"Authorization": f"Bearer adivinanza-{number}"})
            answer = line.getresponse()
            answer.read()
            seen.add(answer.status)
        line.close()
        self.assertEqual(seen, {401, 429})
        self.assertEqual(self.door.ask("GET", "/v1/impresoras", headers=good).status, 200)
        audit = (self.folder / "datos" / "auditoria.log").read_text(encoding="utf-8")
        self.assertNotIn("adivinanza", audit)
        self.assertLess(len(audit), 200000)
        for text in audit.splitlines():
            json.loads(text)

    def test_ten_thousand_idempotency_keys(self):
        """Each of them refused for its body: none is spent, nothing grows."""
        good = {"Authorization": "Bearer clave-de-la-caja-uno", "Content-Type": "application/json"}
        line = self.door.connect()
        for _ in range(10000):
            line.request("POST", "/v1/impresoras/caja1/comprobantes", b"{}", {**good, "Idempotency-Key": str(uuid.uuid4())})
            answer = line.getresponse()
            answer.read()
            self.assertEqual(answer.status, 422)
        line.close()
        jobs = self.door.ask("GET", "/v1/impresoras/caja1/trabajos", headers=good).body["trabajos"]
        self.assertEqual(jobs, [])


class Tls(Shop):
    settings = {"tls": True, "cajas": [{"nombre": "uno", "clave": "clave-de-la-caja-uno", "derechos": ["leer"]}]}

    def test_a_certificate_is_made_and_its_fingerprint_shown(self):
        self.assertTrue(self.door.address.startswith("https://"))
        place = self.folder / "datos" / "certificado.pem"
        shown = self.door.said_of("certificado")[0]["huella_sha256"]
        asked = subprocess.run(["openssl", "x509", "-in", str(place), "-noout", "-fingerprint", "-sha256"],
                               capture_output=True, text=True, check=True).stdout
        self.assertEqual(asked.split("=", 1)[1].strip(), shown)
        self.assertEqual((self.folder / "datos" / "clave.pem").stat().st_mode & 0o077, 0)
        trusted = ssl.create_default_context(cafile=str(place))
        with socket.create_connection(("127.0.0.1", self.door.port), timeout=WAIT) as plain:
            with trusted.wrap_socket(plain, server_hostname="localhost") as line:
                self.assertIn(line.version(), ("TLSv1.2", "TLSv1.3"))
                host = f"Host: localhost:{self.door.port}\r\nAuthorization: Bearer clave-de-la-caja-uno\r\n"
                line.sendall(f"GET /v1/impresoras HTTP/1.1\r\n{host}Connection: close\r\n\r\n".encode())
                self.assertIn(b" 200 ", line.recv(65536))
        self.door.stop()
        self.door.start()
        self.assertEqual(self.door.said_of("certificado")[0]["huella_sha256"], shown)

    def test_who_speaks_no_tls_or_half_of_it(self):
        self.assertEqual(status(spoken(self.door.port, b"GET / HTTP/1.1\r\nHost: localhost\r\n\r\n")), 0)
        lines = [socket.create_connection(("127.0.0.1", self.door.port)) for _ in range(50)]
        self.addCleanup(lambda: [line.close() for line in lines])
        context = ssl.create_default_context()
        context.check_hostname, context.verify_mode = False, ssl.CERT_NONE
        with socket.create_connection(("127.0.0.1", self.door.port), timeout=WAIT) as plain:
            with context.wrap_socket(plain) as line:
                line.sendall(f"GET /salud HTTP/1.1\r\nHost: localhost:{self.door.port}\r\n\r\n".encode())
                self.assertIn(b" 200 ", line.recv(65536))


if __name__ == "__main__":
    unittest.main()
