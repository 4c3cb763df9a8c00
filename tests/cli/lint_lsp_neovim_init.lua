-- Neovim's side of the end-to-end test of kestrine-lint --lsp: the editor's
-- only configuration, besides the README's setup, which starts the server. It
-- opens each document and writes the diagnostics Neovim holds for it, then
-- asks what a translator's editor asks and applies a code action's edit. The
-- test script holds what it writes against the command line's reports.
--
-- KESTRINE_RECIPE: the README's setup; KESTRINE_DOCS: a file naming a
-- document on each line; KESTRINE_ACTION_DOC: the document the requests are
-- made on; KESTRINE_OUT: the folder to write into.
local out = assert(os.getenv('KESTRINE_OUT'))
local action_doc = assert(os.getenv('KESTRINE_ACTION_DOC'))
local recipe = assert(os.getenv('KESTRINE_RECIPE'))
-- A generous limit for each wait, only so that nothing hangs.
local limit = 60000

local client
local published = {} -- how many times each uri was published

local function wait_for(what, done)
  if not vim.wait(limit, done, 20) then
    error('no ' .. what .. ' within ' .. limit .. ' ms')
  end
end

local function write_file(path, text)
  local file = assert(io.open(path, 'wb'))
  file:write(text)
  file:close()
end

-- The text as Neovim sends it to the server.
local function sent_text(buf)
  local ending = ({ dos = '\r\n', unix = '\n', mac = '\r' })[vim.bo[buf].fileformat]
  local text = table.concat(vim.api.nvim_buf_get_lines(buf, 0, -1, true), ending)
  if vim.bo[buf].eol then
    text = text .. ending
  end
  return text
end

-- For each of the protocol's rows (it ends one at CR, LF or CR LF), the
-- check's line it starts or stands in: the check ends lines at CR only.
local function check_lines_of_rows(text)
  local lines = { [0] = 1 }
  local row, crs, at = 0, 0, 1
  while true do
    local found = text:find('[\r\n]', at)
    if not found then
      break
    end
    at = found + 1
    if text:sub(found, found) == '\r' then
      crs = crs + 1
      if text:sub(at, at) == '\n' then
        at = at + 1
      end
    end
    row = row + 1
    lines[row] = crs + 1
  end
  return lines
end

-- "LINE<TAB>CODE<TAB>MESSAGE" for each diagnostic; "-" for the keys the file
-- lacks, which have no line.
local function write_diagnostics(buf, path)
  local lines = check_lines_of_rows(sent_text(buf))
  local rows = {}
  for _, diagnostic in ipairs(vim.diagnostic.get(buf)) do
    local code = diagnostic.code or diagnostic.user_data.lsp.code
    local line = code == 'missing' and '-' or tostring(lines[diagnostic.lnum])
    table.insert(rows, line .. '\t' .. code .. '\t' .. diagnostic.message .. '\n')
  end
  write_file(path, table.concat(rows))
end

local function open(path)
  vim.cmd('edit ' .. vim.fn.fnameescape(path))
  local buf = vim.api.nvim_get_current_buf()
  local uri = vim.uri_from_bufnr(buf)
  -- The server the README's setup attached, once it has started.
  wait_for('a server attached to ' .. path, function()
    client = next(vim.lsp.buf_get_clients(buf))
    return client ~= nil
  end)
  wait_for('diagnostics for ' .. path, function()
    return (published[uri] or 0) > 0
  end)
  return buf, uri
end

local function request(buf, method, params)
  local answers, problem = vim.lsp.buf_request_sync(buf, method, params, limit)
  assert(answers, method .. ': ' .. tostring(problem))
  local answer = answers[client]
  assert(answer and not answer.err, method .. ': ' .. vim.inspect(answer))
  return answer.result
end

local function main()
  local shown = vim.lsp.handlers['textDocument/publishDiagnostics']
  vim.lsp.handlers['textDocument/publishDiagnostics'] = function(err, result, context, config)
    shown(err, result, context, config)
    published[result.uri] = (published[result.uri] or 0) + 1
  end
  -- The README's setup, as a user copies it: it starts the server for the
  -- first messages.* opened and attaches every other to it.
  dofile(recipe)

  for path in io.lines(assert(os.getenv('KESTRINE_DOCS'))) do
    local buf = open(path)
    write_diagnostics(buf, path .. '.seen')
  end

  local buf, uri = open(action_doc)
  write_diagnostics(buf, out .. '/action.before')
  local function at(row, character)
    return { textDocument = { uri = uri }, position = { line = row, character = character } }
  end

  -- The third row gives a key that is no name: completion offers the names
  -- the file lacks there, and none it gives.
  local completion = request(buf, 'textDocument/completion', at(2, 0))
  local labels = {}
  for _, item in ipairs(completion.items or completion) do
    labels[item.label] = item
  end
  assert(labels.Author, 'completion does not offer Author')
  assert(labels.Author.documentation == 'Kestrine English team', vim.inspect(labels.Author))
  assert(not labels.Setup_OKBtn, 'completion offers Setup_OKBtn, which the file gives')

  local hover = request(buf, 'textDocument/hover', at(1, 3)).contents.value
  assert(hover:find('duplicate', 1, true), hover)
  assert(hover:find('Reference: `OK`', 1, true), hover)

  local definition = request(buf, 'textDocument/definition', at(0, 3))
  if vim.tbl_islist(definition) then
    definition = definition[1]
  end
  write_file(out .. '/definition', definition.uri .. '\t' .. definition.range.start.line .. '\n')

  -- The repeated line's quick fix, as the editor offers it for the line.
  local actions = request(buf, 'textDocument/codeAction', {
    textDocument = { uri = uri },
    range = { start = { line = 1, character = 0 }, ['end'] = { line = 1, character = 0 } },
    context = { diagnostics = vim.lsp.diagnostic.get_line_diagnostics(buf, 1) },
  })
  local removal
  for _, action in ipairs(actions) do
    if action.kind == 'quickfix' and action.title:find('repeated', 1, true) then
      removal = action
    end
  end
  assert(removal, 'no quick fix for the repeated line: ' .. vim.inspect(actions))
  local seen = published[uri]
  vim.lsp.util.apply_workspace_edit(removal.edit, 'utf-16')
  wait_for('diagnostics after the edit', function()
    return published[uri] > seen
  end)
  write_diagnostics(buf, out .. '/action.after')
  write_file(out .. '/action.text', sent_text(buf))

  -- The source action puts the keys in the reference's order; the document
  -- saved, its file holds what --sync writes.
  local sources = request(buf, 'textDocument/codeAction', {
    textDocument = { uri = uri },
    range = { start = { line = 0, character = 0 }, ['end'] = { line = 0, character = 0 } },
    context = { diagnostics = {}, only = { 'source' } },
  })
  local order
  for _, action in ipairs(sources) do
    assert(action.kind ~= 'quickfix', 'a quick fix where only source actions were asked for')
    if action.title == "Put the keys in the reference's order" then
      order = action
    end
  end
  assert(order, 'no source action to put the keys in order: ' .. vim.inspect(sources))
  vim.lsp.util.apply_workspace_edit(order.edit, 'utf-16')
  vim.api.nvim_buf_call(buf, function()
    vim.cmd('write')
  end)
end

vim.api.nvim_create_autocmd('VimEnter', {
  -- Files opened here fire the README's autocommands.
  nested = true,
  callback = function()
    local ok, problem = xpcall(main, debug.traceback)
    if ok then
      vim.cmd('qall!')
    else
      io.stderr:write(problem, '\n')
      vim.cmd('cquit 1')
    end
  end,
})
