;;; Emacs's side of the end-to-end test of kestrine-lint --lsp, after the
;;; README's recipe: it opens each document as a user would, lets eglot start
;;; the server, and writes the diagnostics flymake holds for it, one
;;; "ROW<TAB>TEXT" line each (ROW from 0). The test script holds them against
;;; the command line's report.
;;;
;;; KESTRINE_DOCS: a file naming a document on each line; KESTRINE_OUT: the
;;; folder to write into.

(require 'eglot)
(require 'flymake)

(defvar kestrine-published nil "The URIs the server published diagnostics for.")
(advice-add 'eglot-handle-notification :after
            (lambda (_server method &rest params)
              (when (eq method 'textDocument/publishDiagnostics)
                (push (plist-get params :uri) kestrine-published))))

(defun kestrine-wait (what done)
  "Wait until DONE says so, and fail naming WHAT after a generous limit."
  (let ((deadline (+ (float-time) 60)))
    (while (and (not (funcall done)) (< (float-time) deadline))
      (accept-process-output nil 0.05))
    (unless (funcall done) (error "No %s within 60 s" what))))

(defun kestrine-write-diagnostics (path)
  (let ((rows (mapcar (lambda (diagnostic)
                        (format "%d\t%s\n"
                                (1- (line-number-at-pos (flymake-diagnostic-beg diagnostic)))
                                (flymake-diagnostic-text diagnostic)))
                      (flymake-diagnostics)))
        (coding-system-for-write 'utf-8-unix))
    (with-temp-file path (apply #'insert rows))))

(let ((out (getenv "KESTRINE_OUT"))
      (documents (with-temp-buffer
                   (insert-file-contents (getenv "KESTRINE_DOCS"))
                   (split-string (buffer-string) "\n" t))))
  (dolist (path documents)
    (with-current-buffer (find-file-noselect path)
      ;; eglot-ensure connects after the command that opened the file.
      (run-hooks 'post-command-hook)
      (kestrine-wait "eglot session" (lambda () (bound-and-true-p eglot--managed-mode)))
      (let ((uri (eglot--path-to-uri path)))
        (kestrine-wait (concat "diagnostics for " path)
                       (lambda () (member uri kestrine-published))))
      ;; Flymake starts once the buffer is shown, which it never is here.
      (flymake-start)
      (kestrine-wait "flymake's report"
                     (lambda () (memq 'eglot-flymake-backend (flymake-reporting-backends))))
      (kestrine-write-diagnostics (concat path ".seen"))))
  (kill-emacs 0))
